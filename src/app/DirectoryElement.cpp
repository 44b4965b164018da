/*
 * Implements the listing entry: a mutex-guarded thumbnail, equality and a hash on name and path,
 * lookup of a field by its property name for key-based sorting, a dump of the fields to the log,
 * and a filter for ticked entries. Equality and hash use the same two fields, so elements that
 * compare equal also hash alike.
 */
#include "app/DirectoryElement.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"

#include <QHash>
#include <QMutexLocker>

#include <functional>

namespace {

// Turns an invalid date into an invalid QVariant, so the log format never gets a QDateTime that
// holds nothing; the string overload does the same for a null string.
QVariant loggable(const QDateTime& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant loggable(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

// fileExtension and upperName start empty but not null. elementFor never sets fileExtension on a
// folder, so a folder keeps this empty text.
DirectoryElement::DirectoryElement() : fileExtension(QLatin1String("")), upperName(QLatin1String("")) {}

QImage DirectoryElement::imageLogo() const
{
    QMutexLocker lock(&imageMutex_);
    return imageLogo_;
}

void DirectoryElement::setImageLogo(const QImage& image)
{
    QMutexLocker lock(&imageMutex_);
    imageLogo_ = image;
}

bool DirectoryElement::isEqual(const DirectoryElement& other) const
{
    // A null name or path on either side makes the elements unequal, even when an element is
    // compared with itself. Empty but non-null strings still compare normally.
    if (name.isNull() || path.isNull() || other.name.isNull() || other.path.isNull())
        return false;
    return name == other.name && path == other.path;
}

size_t DirectoryElement::hash() const
{
    return qHash(name) + qHash(path);
}

QVariant DirectoryElement::valueForKey(const QString& key) const
{
    // The table is built once, on first use. A key matches only with its exact spelling and case,
    // so upperfileExtension must be asked for as written, and imageLogo is read through the locked
    // getter.
    static const QHash<QString, std::function<QVariant(const DirectoryElement&)>> readers = {
        {QStringLiteral("selected"), [](const DirectoryElement& e) { return QVariant(e.selected); }},
        {QStringLiteral("name"), [](const DirectoryElement& e) { return QVariant(e.name); }},
        {QStringLiteral("path"), [](const DirectoryElement& e) { return QVariant(e.path); }},
        {QStringLiteral("date"), [](const DirectoryElement& e) { return QVariant(e.date); }},
        {QStringLiteral("elementType"), [](const DirectoryElement& e) { return QVariant(e.elementType); }},
        {QStringLiteral("fileSize"), [](const DirectoryElement& e) { return QVariant(e.fileSize); }},
        {QStringLiteral("fileExtension"), [](const DirectoryElement& e) { return QVariant(e.fileExtension); }},
        {QStringLiteral("numChilds"), [](const DirectoryElement& e) { return QVariant(e.numChilds); }},
        {QStringLiteral("specialPath"), [](const DirectoryElement& e) { return QVariant(e.specialPath); }},
        {QStringLiteral("modificationDate"), [](const DirectoryElement& e) { return QVariant(e.modificationDate); }},
        {QStringLiteral("upperName"), [](const DirectoryElement& e) { return QVariant(e.upperName); }},
        {QStringLiteral("upperfileExtension"), [](const DirectoryElement& e) { return QVariant(e.upperfileExtension); }},
        {QStringLiteral("imageLogo"), [](const DirectoryElement& e) { return QVariant(e.imageLogo()); }},
    };
    const auto reader = readers.constFind(key);
    return reader == readers.constEnd() ? QVariant() : (*reader)(*this);
}

void DirectoryElement::logProperty() const
{
    using ns::StringFormat;
    NSLOG(StringFormat::with(QStringLiteral("name :%@"), loggable(name)));
    NSLOG(StringFormat::with(QStringLiteral("path: %@"), loggable(path)));
    NSLOG(StringFormat::with(QStringLiteral("numchilds:%d"), numChilds));
    NSLOG(StringFormat::with(QStringLiteral("date:%@"), loggable(date)));
    NSLOG(StringFormat::with(QStringLiteral("modification:%@"), loggable(modificationDate)));
    NSLOG(StringFormat::with(QStringLiteral("fileExtension:%@"), loggable(fileExtension)));
    NSLOG(StringFormat::with(QStringLiteral("elemenType:%d"), elementType));
    NSLOG(StringFormat::with(QStringLiteral("specialPath:%@"), loggable(specialPath)));
}

DirectoryElementList selectedElements(const DirectoryElementList& elements)
{
    DirectoryElementList selected;
    // The list holds shared pointers, so the result shares the same element objects as the input,
    // and ticking one later shows in both.
    for (const DirectoryElementPtr& element : elements) {
        if (element->selected)
            selected.append(element);
    }
    return selected;
}
