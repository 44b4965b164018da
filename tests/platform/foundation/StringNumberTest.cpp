/*
 * Parameterized check that StringNumber reads the number at the start of a string, with each row
 * giving the text and the integerValue and doubleValue it must yield. Leading spaces and a sign
 * are taken, trailing text is ignored, and anything that is not a number reads as zero. Integers
 * past the 64-bit range stick at kMax or kMin while the double keeps its magnitude, and a separate
 * test pins intValue at the 32-bit limits.
 */
#include "platform/foundation/StringNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using ns::StringNumber;

struct NumberCase {
    const char* text;
    qint64 integer;
    double real;
};

class StringNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(StringNumberCases, ReadTheLeadingNumber)
{
    const NumberCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // integerValue stops at the first character that is not a digit, so "1.5" gives 1 and "2e3"
    // gives 2, while doubleValue reads 1.5 and 2000.
    EXPECT_EQ(StringNumber::integerValue(text), c.integer);
    EXPECT_DOUBLE_EQ(StringNumber::doubleValue(text), c.real);
}

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, StringNumberCases,
    ::testing::Values(NumberCase{"16", 16, 16.0}, NumberCase{"  -7px", -7, -7.0},
                      NumberCase{"+3", 3, 3.0}, NumberCase{"1.5", 1, 1.5},
                      NumberCase{".5", 0, 0.5}, NumberCase{"2e3", 2, 2000.0},
                      NumberCase{"abc", 0, 0.0}, NumberCase{"", 0, 0.0},
                      NumberCase{"YES", 0, 0.0}, NumberCase{"no", 0, 0.0},
                      NumberCase{"true", 0, 0.0}, NumberCase{"0009", 9, 9.0},
                      NumberCase{"00", 0, 0.0},
                      NumberCase{"99999999999999999999", kMax, 1e20},
                      NumberCase{"-9223372036854775808", kMin, -9223372036854775808.0},
                      // Only ASCII digits count, whatever the locale.
                      NumberCase{"\xd9\xa1\xd9\xa6", 0, 0.0}));

TEST(StringNumber, IntValueSticksAtThe32BitLimits)
{
    EXPECT_EQ(StringNumber::intValue(QStringLiteral("5")), 5);
    EXPECT_EQ(StringNumber::intValue(QStringLiteral("3000000000")), std::numeric_limits<int>::max());
    EXPECT_EQ(StringNumber::intValue(QStringLiteral("-3000000000")), std::numeric_limits<int>::min());
}

} // namespace
