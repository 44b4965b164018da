/*
 * Checks CommonFunction's date conversions, getStringFromDate and getDateFromString, and
 * getDateByAddingDays. The text functions take an optional locale, a time zone and a format, which
 * default to no locale, the local zone and yyyy-MM-dd HH:mm:ss. Most cases use one fixed UTC
 * instant that carries milliseconds. They expect a round trip through text, which drops those
 * milliseconds whenever the format has no fraction field. LocaleTest changes the Qt and ICU
 * process defaults to show that the no-locale path ignores them.
 */
#include "app/CommonFunction.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <unicode/uloc.h>

namespace {

// The 678 ms lets the cases tell a format that carries a fraction from one that drops it. Every
// value read back without SSS is compared with kInstant.addMSecs(-678).
const QDateTime kInstant(QDate(2024, 1, 2), QTime(3, 4, 5, 678), QTimeZone::utc());
const QTimeZone kUtc = QTimeZone::utc();

struct FormatCase {
    const char* format;
    const char* text;
};

class DateFormats : public ::testing::TestWithParam<FormatCase> {};

// Each row formats kInstant, parses that text, then formats the parsed value again and expects the
// same text. It compares text rather than the instant because formats such as "EEEE, h:mm a" carry
// no year or seconds to read back.
TEST_P(DateFormats, AreUnicodePatternsOrStringTableKeys)
{
    const FormatCase& c = GetParam();
    const QString format = QString::fromUtf8(c.format);
    EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, std::nullopt, kUtc, format), QString::fromUtf8(c.text));
    const QDateTime read = CommonFunction::getDateFromString(QString::fromUtf8(c.text), std::nullopt, kUtc, format);
    ASSERT_TRUE(read.isValid()) << c.format;
    EXPECT_EQ(CommonFunction::getStringFromDate(read, std::nullopt, kUtc, format), QString::fromUtf8(c.text));
}

// DateFormat_Day is a key whose looked-up format yields the weekday-and-day text, not a pattern.
// EEEE and QQQ are Unicode pattern letters, not Qt format letters.
INSTANTIATE_TEST_SUITE_P(Table, DateFormats,
                         ::testing::Values(FormatCase{"yyyy-MM-dd HH:mm:ss", "2024-01-02 03:04:05"},
                                           FormatCase{"dd.MM.yyyy", "02.01.2024"},
                                           FormatCase{"DateFormat_Day", "Tue, 2 Jan 2024"},
                                           FormatCase{"EEEE, h:mm a", "Tuesday, 3:04 AM"},
                                           FormatCase{"yyyy-MM-dd'T'HH:mm:ss.SSS", "2024-01-02T03:04:05.678"},
                                           FormatCase{"QQQ yyyy", "Q1 2024"}));

TEST(CommonFunctionDates, TheDefaultTextReadsBackAsTheSameSecond)
{
    // Truncating to whole seconds matters because the default format has no fraction, so a value
    // with milliseconds would not compare equal after the round trip.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    const QString text = CommonFunction::getStringFromDate(now);
    EXPECT_EQ(CommonFunction::getDateFromString(text), now);
    // The round trip also holds when the same explicit de_DE locale is given to both calls.
    EXPECT_EQ(CommonFunction::getDateFromString(CommonFunction::getStringFromDate(now, QLocale(QStringLiteral("de_DE"))),
                                                QLocale(QStringLiteral("de_DE"))),
              now);
}

TEST(CommonFunctionDates, TheDefaultsUseTheLocalTimeZone)
{
    // With no zone given, the text is the instant in local time, so this expectation follows the
    // zone the machine runs in.
    EXPECT_EQ(CommonFunction::getStringFromDate(kInstant),
              kInstant.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Asia/Tokyo is UTC+9 with no daylight saving, so 03:04:05 UTC reads 12:04:05 there. Parsing
    // that text in the same zone gives the UTC instant back, minus its 678 ms.
    EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, std::nullopt, QTimeZone("Asia/Tokyo"),
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2024-01-02 12:04:05"));
    EXPECT_EQ(CommonFunction::getDateFromString(QStringLiteral("2024-01-02 12:04:05"), std::nullopt,
                                                QTimeZone("Asia/Tokyo"), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              kInstant.addMSecs(-678));
}

// Restores the process's default locales after a test changes them.
class LocaleTest : public ::testing::Test {
protected:
    // Only the ICU default needs saving; the Qt default is reset to QLocale::system() in TearDown.
    void SetUp() override { savedIcu = uloc_getDefault(); }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(savedIcu.c_str(), &status);
    }

    // Sets both the Qt and the ICU process defaults, so the test covers code that reads either
    // one. The ICU status is not checked.
    static void useDefaultLocale(const char* name)
    {
        QLocale::setDefault(QLocale(QString::fromUtf8(name)));
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(name, &status);
    }

    std::string savedIcu;
};

// These regions normally use other digits or another calendar. With no locale argument, the output
// must still be ASCII digits and the year 2024, and parsing must still accept that text.
TEST_F(LocaleTest, DefaultsKeepWesternDigitsAndTheGregorianYearWhateverTheRegion)
{
    for (const char* region : {"ar_EG", "th_TH", "fa_IR"}) {
        useDefaultLocale(region);
        EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, std::nullopt, kUtc, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  QStringLiteral("2024-01-02 03:04:05"))
            << region;
        EXPECT_EQ(CommonFunction::getDateFromString(QStringLiteral("2024-01-02 03:04:05"), std::nullopt, kUtc,
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  kInstant.addMSecs(-678))
            << region;
    }
}

// A locale passed in, unlike the process default, changes digits, names and calendar. ar_EG writes
// 2024 without any ASCII 2, yet parsing with the same locale reads it back. For th_TH, 2567 is
// 2024 in the Buddhist era, 543 years ahead.
TEST(CommonFunctionDates, AGivenLocaleBringsItsOwnDigitsAndNames)
{
    const QLocale arabic(QStringLiteral("ar_EG"));
    const QString text = CommonFunction::getStringFromDate(kInstant, arabic, kUtc, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(text.contains(QLatin1Char('2')));
    EXPECT_TRUE(text.contains(QChar(0x0662)));  // ARABIC-INDIC DIGIT TWO
    EXPECT_EQ(CommonFunction::getDateFromString(text, arabic, kUtc, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              kInstant.addMSecs(-678));
    EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, QLocale(QStringLiteral("de_DE")), kUtc, QStringLiteral("EEEE")),
              QStringLiteral("Dienstag"));
    // The region's own calendar, which the defaults never use.
    EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, QLocale(QStringLiteral("th_TH")), kUtc, QStringLiteral("yyyy")),
              QStringLiteral("2567"));
}

// Formatters are kept between calls; a call that differs only in its zone or locale
// still gets its own.
TEST(CommonFunctionDates, EachCallUsesItsOwnZoneAndLocaleWhateverCameBefore)
{
    const QString pattern = QStringLiteral("EEEE HH:mm");
    const QTimeZone tokyo("Asia/Tokyo");
    const QLocale german(QStringLiteral("de_DE"));
    const QLocale english(QStringLiteral("en_US"));
    // Two rounds make every call in the second round run after formatters for the same pattern
    // with other zones and locales already exist.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, english, kUtc, pattern), QStringLiteral("Tuesday 03:04"));
        EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, english, tokyo, pattern), QStringLiteral("Tuesday 12:04"));
        EXPECT_EQ(CommonFunction::getStringFromDate(kInstant, german, tokyo, pattern), QStringLiteral("Dienstag 12:04"));
        const QString full = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(CommonFunction::getDateFromString(QStringLiteral("2024-01-02 12:04:05"), english, tokyo, full),
                  kInstant.addMSecs(-678));
        // Reading 12:04:05 as UTC instead of Tokyo time lands nine hours after kInstant: 03:04:05
        // + 9 h = 12:04:05 UTC.
        EXPECT_EQ(CommonFunction::getDateFromString(QStringLiteral("2024-01-02 12:04:05"), english, kUtc, full),
                  kInstant.addMSecs(-678).addSecs(9 * 3600));
    }
}

// Invalid fields, trailing text, empty text and a date without its time all fail against the
// default pattern, so the whole text must match. In the two-argument form the format follows the
// text directly. An invalid date formats to a null QString, not an empty one.
TEST(CommonFunctionDates, TextThatDoesNotMatchGivesNil)
{
    for (const char* text : {"2024-13-45 99:99:99", "garbage", "2024-01-02 03:04:05 and more", "", "2024-01-02"})
        EXPECT_FALSE(CommonFunction::getDateFromString(QString::fromUtf8(text)).isValid()) << text;
    EXPECT_FALSE(CommonFunction::getDateFromString(QStringLiteral("02.01.2024"), QStringLiteral("yyyy-MM-dd")).isValid());
    EXPECT_TRUE(CommonFunction::getStringFromDate(QDateTime()).isNull());
}

struct AddDaysCase {
    QDate from;
    int days;
    QDate to;
};

class AddingDays : public ::testing::TestWithParam<AddDaysCase> {};

// The time 13:30 must survive every move, including across a year end and onto a leap day.
TEST_P(AddingDays, MovesByCalendarDaysKeepingTheTime)
{
    const AddDaysCase& c = GetParam();
    const QDateTime from(c.from, QTime(13, 30));
    const QDateTime to = CommonFunction::getDateByAddingDays(from, c.days);
    EXPECT_EQ(to.date(), c.to);
    EXPECT_EQ(to.time(), QTime(13, 30));
}

// 2024 is a leap year, so 2024-02-28 plus 1 day is 29 Feb, while in 2023 it is 1 Mar. 366 days
// from 2024-01-01 is exactly 2025-01-01, and 0 days leaves the date unchanged.
INSTANTIATE_TEST_SUITE_P(Table, AddingDays,
                         ::testing::Values(AddDaysCase{QDate(2024, 2, 28), 1, QDate(2024, 2, 29)},
                                           AddDaysCase{QDate(2023, 2, 28), 1, QDate(2023, 3, 1)},
                                           AddDaysCase{QDate(2024, 1, 1), -1, QDate(2023, 12, 31)},
                                           AddDaysCase{QDate(2024, 1, 1), 366, QDate(2025, 1, 1)},
                                           AddDaysCase{QDate(2024, 5, 5), 0, QDate(2024, 5, 5)}));

} // namespace
