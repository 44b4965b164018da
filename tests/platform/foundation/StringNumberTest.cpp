#include "platform/foundation/StringNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using ns::StringNumber;

struct NumberCase {
    const char* text;
    qint64 integer;
    double real;
    bool truth;
};

class StringNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(StringNumberCases, ReadTheLeadingNumber)
{
    const NumberCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(StringNumber::integerValue(text), c.integer);
    EXPECT_DOUBLE_EQ(StringNumber::doubleValue(text), c.real);
    EXPECT_EQ(StringNumber::boolValue(text), c.truth);
}

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, StringNumberCases,
    ::testing::Values(NumberCase{"16", 16, 16.0, true}, NumberCase{"  -7px", -7, -7.0, true},
                      NumberCase{"+3", 3, 3.0, true}, NumberCase{"1.5", 1, 1.5, true},
                      NumberCase{".5", 0, 0.5, false}, NumberCase{"2e3", 2, 2000.0, true},
                      NumberCase{"abc", 0, 0.0, false}, NumberCase{"", 0, 0.0, false},
                      NumberCase{"YES", 0, 0.0, true}, NumberCase{"no", 0, 0.0, false},
                      NumberCase{"true", 0, 0.0, true}, NumberCase{"0009", 9, 9.0, true},
                      NumberCase{"00", 0, 0.0, false},
                      NumberCase{"99999999999999999999", kMax, 1e20, true},
                      NumberCase{"-9223372036854775808", kMin, -9223372036854775808.0, true},
                      // Only ASCII digits count, whatever the locale.
                      NumberCase{"\xd9\xa1\xd9\xa6", 0, 0.0, false}));

TEST(StringNumber, IntValueSticksAtThe32BitLimits)
{
    EXPECT_EQ(StringNumber::intValue(QStringLiteral("5")), 5);
    EXPECT_EQ(StringNumber::intValue(QStringLiteral("3000000000")), std::numeric_limits<int>::max());
    EXPECT_EQ(StringNumber::intValue(QStringLiteral("-3000000000")), std::numeric_limits<int>::min());
}

} // namespace
