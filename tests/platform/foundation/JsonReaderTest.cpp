/*
 * Checks JsonReader::parse against its nesting limit and its error text for malformed input. It
 * also checks that nestingDepth counts only brackets outside strings.
 */
#include "platform/foundation/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using ns::JsonReader;

// For example nestedArrays(3) gives "[[[]]]", which nests three levels.
QByteArray nestedArrays(int depth)
{
    return QByteArray("[").repeated(depth) + QByteArray("]").repeated(depth);
}

TEST(JsonReader, NestingPastTheLimitIsRefused)
{
    QString error;
    // The limit is inclusive: 64 levels parse and 65 are refused with a non-empty error.
    EXPECT_TRUE(JsonReader::parse(nestedArrays(64)).has_value());
    EXPECT_FALSE(JsonReader::parse(nestedArrays(65), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(JsonReader::parse("{\"a\":" + nestedArrays(100) + "}").has_value());
}

// Brackets inside strings, escaped quotes included, are text and nest nothing.
TEST(JsonReader, BracketsInStringsDoNotCount)
{
    // The string holds 200 copies of [{\". Each \" is an escaped quote, so the string does not end
    // early, and only the outer object counts, giving depth 1.
    const QByteArray deepText = "{\"a\": \"" + QByteArray("[{\\\"").repeated(200) + "\"}";
    const std::optional<QJsonDocument> document = JsonReader::parse(deepText);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isObject());
    EXPECT_EQ(JsonReader::nestingDepth(deepText), 1);
}

TEST(JsonReader, WhatDoesNotParseIsRefusedWithItsReason)
{
    QString error;
    EXPECT_FALSE(JsonReader::parse("{\"half\": ", &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
