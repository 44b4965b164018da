/*
 * Checks two bundle resources: the string-table texts used for file sizes and item counts, and the
 * document-type property list. A small recursive reader turns the XML property list into nested
 * QVariant maps and lists. The test then gathers the content types named by every document type
 * and checks that a fixed set is among them.
 */
#include "app/CommonFunction.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QXmlStreamReader>

namespace {

TEST(StringTable, HoldsTheFileTextsWithSixtyFourBitFormats)
{
    // Each key must have its own text, not the key echoed back, and that text must contain an
    // "lld" conversion so that 64-bit counts format correctly.
    const QStringList keys = {"Size_Bytes", "Size_K", "All_Size_M", "All_Size_G", "Folder_Item", "Folder_Items",
                              "Localizable_LF_Size_Bytes", "Localizable_LF_Size_K", "Localizable_LF_Size_M",
                              "Localizable_LF_Size_G"};
    for (const QString& key : keys) {
        const QString text = CommonFunction::localizationStringWithKey(key);
        EXPECT_NE(text, key) << key.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("lld"))) << key.toStdString();
    }
    // An unknown key comes back unchanged, and a null key gives a null string.
    EXPECT_EQ(CommonFunction::localizationStringWithKey(QStringLiteral("No such key")), QStringLiteral("No such key"));
    EXPECT_TRUE(CommonFunction::localizationStringWithKey(QString()).isNull());
}

// Reads the XML property-list values the bundle uses: dict, array and string.
QVariant readValue(QXmlStreamReader& xml)
{
    // The reader must stand on a value's start element; a string answers its text and leaves the
    // reader on its end element.
    if (xml.name() == QLatin1String("string"))
        return xml.readElementText();
    if (xml.name() == QLatin1String("array")) {
        QVariantList list;
        // readNextStartElement returns false at the array's end element, which ends the loop.
        while (xml.readNextStartElement())
            list.append(readValue(xml));
        return list;
    }
    if (xml.name() == QLatin1String("dict")) {
        QVariantMap map;
        while (xml.readNextStartElement()) {
            // Dict entries come in pairs, a key element and then its value element;
            // readElementText consumes the key.
            const QString key = xml.readElementText();
            // A key with nothing after it makes the whole dict an invalid QVariant, which becomes
            // an empty map in readPropertyList.
            if (!xml.readNextStartElement())
                return {};
            map.insert(key, readValue(xml));
        }
        return map;
    }
    // Any other element, such as a number or a boolean, sets the reader's error so that
    // readPropertyList gives up.
    xml.raiseError(QStringLiteral("unexpected element"));
    return {};
}

QVariantMap readPropertyList(const QByteArray& data)
{
    QXmlStreamReader xml(data);
    // The root must be a plist element with at least one child, otherwise the result is an empty
    // map.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist") || !xml.readNextStartElement())
        return {};
    const QVariant root = readValue(xml);
    // A parse error anywhere discards the partly read result.
    return xml.hasError() ? QVariantMap() : root.toMap();
}

TEST(DocumentTypes, NameTheTypesTheLibraryAccepts)
{
    const QVariantList documentTypes =
        readPropertyList(ns::Bundle::resourceData(QStringLiteral("QxDocumentTypes.plist")))
            .value(QStringLiteral("CFBundleDocumentTypes"))
            .toList();
    // The list is empty when the resource is missing or fails to parse, so the checks below would
    // be meaningless.
    ASSERT_FALSE(documentTypes.isEmpty());
    QSet<QString> types;
    for (const QVariant& documentType : documentTypes) {
        const QVariantList contentTypes = documentType.toMap().value(QStringLiteral("LSItemContentTypes")).toList();
        EXPECT_FALSE(contentTypes.isEmpty());
        for (const QVariant& contentType : contentTypes)
            types.insert(contentType.toString());
    }
    // Types are gathered across all document types, so each listed type only has to be named by
    // one of them.
    for (const char* type : {"public.plain-text", "public.source-code", "public.html", "com.adobe.pdf", "public.image",
                             "org.openxmlformats.wordprocessingml.document", "com.microsoft.excel.xls",
                             "public.audio", "public.movie", "public.zip-archive"})
        EXPECT_TRUE(types.contains(QString::fromUtf8(type))) << type;
}

} // namespace
