/*
 * Table-driven check of ns::StringFormat::format, where each FormatCase pairs a printf-style
 * pattern with a QVariantList of arguments and the exact text expected. The rows fix how
 * specifiers take arguments in order and how width, zero padding and precision apply. They also
 * fix that %% collapses to one percent sign. The later rows require that a mismatched type, a
 * missing argument or an unknown specifier still produce readable text.
 */
#include "platform/foundation/StringFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of the table; pattern and expected are UTF-8 literals, converted with QString::fromUtf8
// before they are compared.
struct FormatCase {
    const char* pattern;
    QVariantList arguments;
    const char* expected;
};

class StringFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StringFormatCases, FillsTypedArguments)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(ns::StringFormat::format(QString::fromUtf8(c.pattern), c.arguments), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringFormatCases,
    ::testing::Values(
        FormatCase{"%@ can %@", {QStringLiteral("UTF-8"), QStringLiteral("abc")}, "UTF-8 can abc"},
        FormatCase{"%d Bytes", {qint64(1024)}, "1024 Bytes"},
        FormatCase{"%d", {std::numeric_limits<qint64>::max()}, "9223372036854775807"},
        FormatCase{"%llu", {std::numeric_limits<quint64>::max()}, "18446744073709551615"},
        FormatCase{"%lld.%lld M", {qint64(1), qint64(10)}, "1.10 M"},
        FormatCase{"%02d:%02d", {qint64(5), qint64(7)}, "05:07"},
        FormatCase{"100%%", {}, "100%"},
        FormatCase{"%.2f", {3.14159}, "3.14"},
        FormatCase{"<%@:(%d)>: %@", {QStringLiteral("a.cpp"), 12, QStringLiteral("m")}, "<a.cpp:(12)>: m"},
        // Mismatches render as text and never crash.
        FormatCase{"%d items", {QStringLiteral("three")}, "three items"},
        FormatCase{"%@ files", {qint64(3)}, "3 files"},
        FormatCase{"%d and %d", {qint64(1)}, "1 and %d"},
        FormatCase{"%s %n %", {}, "%s %n %"},
        FormatCase{"%@", {QVariant()}, "(null)"},
        FormatCase{"%@", {true}, "YES"},
        FormatCase{"%d%", {qint64(50)}, "50%"}));

} // namespace
