/*
 * Parses the XML form of a property list by recursive descent over a QXmlStreamReader, and writes
 * an array of strings in that form. readValue dispatches on the current element's name, while
 * readArray and readDictionary loop over child elements and call it back one level deeper. Every
 * failure is raised on the reader, and read turns any raised error into an invalid QVariant, so a
 * partial result is never returned.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/NestingDepth.h"

#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ns {

namespace {

QVariant readValue(QXmlStreamReader& xml, int depth);

QVariant readArray(QXmlStreamReader& xml, int depth)
{
    QVariantList list;
    // readNextStartElement returns false at the container's end element, which ends the loop.
    while (xml.readNextStartElement())
        list.append(readValue(xml, depth + 1));
    return list;
}

QVariant readDictionary(QXmlStreamReader& xml, int depth)
{
    QVariantMap map;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("key")) {
            xml.raiseError(QStringLiteral("a dictionary entry without its key"));
            return {};
        }
        // readElementText leaves the reader on </key>, so the next readNextStartElement lands on
        // the value.
        const QString key = xml.readElementText();
        if (!xml.readNextStartElement()) {
            xml.raiseError(QStringLiteral("a dictionary key without its value"));
            return {};
        }
        map.insert(key, readValue(xml, depth + 1));
    }
    return map;
}

// `depth` counts the containers around the value. One nested past the limit makes the
// document unreadable, before the stack runs out.
QVariant readValue(QXmlStreamReader& xml, int depth)
{
    const QStringView name = xml.name();
    const bool container = name == QLatin1String("dict") || name == QLatin1String("array");
    // The root container sits at depth 0, so containers at depths 0 through 63 (64 in all) are
    // read and a 65th nested one is refused.
    if (container && depth >= maximumNestingDepth) {
        xml.raiseError(QStringLiteral("values nested too deeply"));
        return {};
    }
    if (name == QLatin1String("dict"))
        return readDictionary(xml, depth);
    if (name == QLatin1String("array"))
        return readArray(xml, depth);
    if (name == QLatin1String("string"))
        return xml.readElementText();
    // Text that is not a number reads as 0 without raising an error.
    if (name == QLatin1String("integer"))
        return xml.readElementText().toLongLong();
    if (name == QLatin1String("real"))
        return xml.readElementText().toDouble();
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        const bool value = name == QLatin1String("true");
        // true and false are empty elements; skipping moves the reader past their end so that the
        // caller's loop continues.
        xml.skipCurrentElement();
        return value;
    }
    xml.raiseError(QStringLiteral("an element that is no property-list value"));
    return {};
}

} // namespace

QVariant PropertyList::read(const QByteArray& data)
{
    QXmlStreamReader xml(data);
    // The root must be a plist element holding at least one value element; only its first value is
    // read.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist") || !xml.readNextStartElement())
        return {};
    const QVariant root = readValue(xml, 0);
    return xml.hasError() ? QVariant() : root;
}

QByteArray PropertyList::writeStrings(const QStringList& strings)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("plist"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("array"));
    for (const QString& string : strings)
        writer.writeTextElement(QStringLiteral("string"), string);
    writer.writeEndDocument();
    return xml;
}

} // namespace ns
