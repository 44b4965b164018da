/*
 * Tests PropertyList::read, which parses XML property list bytes into nested QVariant values and
 * returns an invalid QVariant for anything it does not accept. Also tests writeStrings, whose
 * output read must turn back into the same list of strings. A nesting limit is checked at its edge
 * and far beyond it.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <QVariantMap>

namespace {

using ns::PropertyList;

TEST(PropertyList, ReadsNestedValuesOfEveryKind)
{
    const QVariant root = PropertyList::read(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>types</key><array><string>public.text</string><string>public.text</string></array>
  <key>count</key><integer>-12</integer>
  <key>ratio</key><real>0.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>inner</key><dict><key>name</key><string>caf&#233;</string></dict>
</dict></plist>)");
    const QVariantMap map = root.toMap();
    EXPECT_EQ(map.value(QStringLiteral("types")).toStringList(),
              QStringList({QStringLiteral("public.text"), QStringLiteral("public.text")}));
    // Integer elements read back as signed numbers, and false reads as a real Bool rather than an
    // absent value, which is why its type is checked before its value.
    EXPECT_EQ(map.value(QStringLiteral("count")).toLongLong(), -12);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("ratio")).toDouble(), 0.5);
    EXPECT_TRUE(map.value(QStringLiteral("on")).toBool());
    EXPECT_EQ(map.value(QStringLiteral("off")).metaType().id(), QMetaType::Bool);
    EXPECT_FALSE(map.value(QStringLiteral("off")).toBool());
    // The character reference inside the string is decoded into the accented letter.
    EXPECT_EQ(map.value(QStringLiteral("inner")).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("caf\u00e9"));
}

TEST(PropertyList, WhatIsNoPropertyListReadsAsNothing)
{
    // Each input fails a different way: it is empty, its root is not plist, a key has no value, a
    // value has no key, an element kind is one read does not accept, or the text is cut off inside
    // an element.
    for (const char* text : {"", "<html><body/></html>", "<plist><dict><key>a</key></dict></plist>",
                             "<plist><dict><string>no key</string></dict></plist>",
                             "<plist><array><date>2020</date></array></plist>", "<plist><array><string>open"})
        EXPECT_FALSE(PropertyList::read(QByteArray(text)).isValid()) << text;
}

TEST(PropertyList, AnArrayOfStringsReadsBackAsWritten)
{
    // The empty list must still read back as a list rather than as nothing; the other rows cover
    // duplicates, XML special characters, non-ASCII text and a null string.
    const QStringList cases[] = {{},
                                 {QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("2026-01-01 10:00:00")},
                                 {QStringLiteral("<a & b>"), QStringLiteral("caf\u00e9 \u4e2d"), QString()}};
    for (const QStringList& strings : cases) {
        const QVariant back = PropertyList::read(PropertyList::writeStrings(strings));
        ASSERT_EQ(back.metaType().id(), QMetaType::QVariantList) << strings.join(u'|').toStdString();
        EXPECT_EQ(back.toStringList(), strings);
    }
}

} // namespace

namespace {

// Wraps one string in depth nested arrays; each opening tag is 7 bytes.
QByteArray nestedArrays(int depth)
{
    return "<plist>" + QByteArray("<array>").repeated(depth) + "<string>x</string>"
           + QByteArray("</array>").repeated(depth) + "</plist>";
}

// A damaged cache file of a megabyte of nested arrays must read as nothing, not
// overflow the stack; the deepest nesting allowed still reads.
TEST(PropertyList, NestingPastTheLimitReadsAsNothing)
{
    // 64 levels is the deepest accepted and 65 already fails; 1024*1024/7 gives 149796 levels,
    // about a megabyte of opening tags, which must fail rather than exhaust the stack.
    EXPECT_TRUE(PropertyList::read(nestedArrays(64)).isValid());
    EXPECT_FALSE(PropertyList::read(nestedArrays(65)).isValid());
    EXPECT_FALSE(PropertyList::read(nestedArrays(1024 * 1024 / 7)).isValid());
}

} // namespace
