/*
 * Exercises UserDefaults, a key-value store kept in a JSON file, through a file in a fresh
 * temporary folder for each test. The tests require that a new instance on the same path reads
 * back each value with the same QVariant type, and they fix how the typed readers convert or fall
 * back. Values with no stored form must be refused without touching the old value. Further cases
 * cover an unreadable file, an unwritable path, a full disk and threads writing at once, and the
 * shared standard instance is checked against the preferences folder.
 */
#include "platform/foundation/Container.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

using ns::UserDefaults;

class UserDefaultsTest : public ::testing::Test {
protected:
    // Each fixture owns its own QTemporaryDir, so every test starts with no file at this path, and
    // the folder is removed when the fixture is destroyed.
    QString path() const { return folder.path() + QStringLiteral("/standard.json"); }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/defaultsXXXXXX")};
};

// readBack is the value and type a fresh instance must return, and it can differ from stored: an
// int comes back as qint64, and a QStringList comes back as a QVariantList.
struct RoundTripCase {
    const char* label;
    QVariant stored;
    QVariant readBack;
};

class UserDefaultsRoundTrip : public UserDefaultsTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(UserDefaultsRoundTrip, AFreshInstanceReadsTheSameTypedValue)
{
    const RoundTripCase& c = GetParam();
    {
        // The inner scope ends the writing instance's life first, so the read on the next line
        // goes through a second instance on the same path.
        UserDefaults defaults(path());
        ASSERT_TRUE(defaults.setObject(c.stored, QStringLiteral("key")));
    }
    const QVariant value = UserDefaults(path()).objectForKey(QStringLiteral("key"));
    // The typeId is compared first because QVariant equality can hold across numeric types, which
    // would hide a whole real such as 16.0 coming back as an integer.
    EXPECT_EQ(value.typeId(), c.readBack.typeId()) << c.label;
    EXPECT_EQ(value, c.readBack) << c.label;
}

// A UTC time with milliseconds, used to check that dates keep millisecond precision through
// storage.
const QDateTime kDate = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678), QTimeZone::utc());

INSTANTIATE_TEST_SUITE_P(
    Types, UserDefaultsRoundTrip,
    ::testing::Values(
        RoundTripCase{"text", QStringLiteral("16"), QStringLiteral("16")},
        RoundTripCase{"empty text", QStringLiteral(""), QStringLiteral("")},
        RoundTripCase{"unicode text", QStringLiteral("gr\u00fc\u00dfe \U0001F600"), QStringLiteral("gr\u00fc\u00dfe \U0001F600")},
        RoundTripCase{"int", 42, qint64(42)},
        RoundTripCase{"largest integer", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()},
        RoundTripCase{"negative integer", qint64(-5), qint64(-5)},
        RoundTripCase{"bool", true, true},
        RoundTripCase{"whole real stays real", 16.0, 16.0},
        RoundTripCase{"real", 0.1, 0.1},
        RoundTripCase{"date to the millisecond", kDate, kDate},
        RoundTripCase{"string list", QStringList{QStringLiteral("a"), QStringLiteral("b")},
                      QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
        RoundTripCase{"nested array", QVariantList{qint64(1), QVariantList{true, QStringLiteral("x")}},
                      QVariantList{qint64(1), QVariantList{true, QStringLiteral("x")}}},
        RoundTripCase{"dictionary", QVariantMap{{QStringLiteral("n"), 2.5}, {QStringLiteral("d"), kDate}},
                      QVariantMap{{QStringLiteral("n"), 2.5}, {QStringLiteral("d"), kDate}}}),
    [](const auto& info) {
        // Builds the gtest parameter name from the label; spaces are replaced because such names
        // may contain only letters, digits and underscores.
        QString name = QString::fromUtf8(info.param.label);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(UserDefaultsTest, AbsentKeysReadZeroNoAndNil)
{
    UserDefaults defaults(path());
    const QString key = QStringLiteral("absent");
    EXPECT_FALSE(defaults.objectForKey(key).isValid());
    EXPECT_TRUE(defaults.stringForKey(key).isNull());
    EXPECT_EQ(defaults.integerForKey(key), 0);
    EXPECT_FALSE(defaults.boolForKey(key));
    EXPECT_EQ(defaults.doubleForKey(key), 0.0);
    EXPECT_FALSE(defaults.arrayForKey(key).has_value());
    EXPECT_FALSE(defaults.dictionaryForKey(key).has_value());
}

// Expected readings of one stored value through integerForKey, boolForKey, doubleForKey and
// stringForKey.
struct ConversionCase {
    const char* label;
    QVariant stored;
    qint64 integer;
    bool truth;
    double real;
    const char* text;  // nullptr for nil
};

class UserDefaultsConversion : public UserDefaultsTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(UserDefaultsConversion, TypedReadersConvertAsThePlatformDoes)
{
    const ConversionCase& c = GetParam();
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.setObject(c.stored, QStringLiteral("key")));
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("key")), c.integer) << c.label;
    EXPECT_EQ(defaults.boolForKey(QStringLiteral("key")), c.truth) << c.label;
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(QStringLiteral("key")), c.real) << c.label;
    const QString text = defaults.stringForKey(QStringLiteral("key"));
    if (c.text)
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.label;
    else
        EXPECT_TRUE(text.isNull()) << c.label;
}

// Strings convert by their leading number, so " 12pt" reads 12 and "1.5" reads 1 as an integer.
// The bool reader is true for "YES" and "true" even though their number is 0. Reals truncate
// toward zero, so -2.9 gives -2, and a bool reads as 1. Dates and arrays read 0, false, 0.0 and a
// null string.
INSTANTIATE_TEST_SUITE_P(
    Table, UserDefaultsConversion,
    ::testing::Values(
        ConversionCase{"text size", QStringLiteral("16"), 16, true, 16.0, "16"},
        ConversionCase{"text with a tail", QStringLiteral(" 12pt"), 12, true, 12.0, " 12pt"},
        ConversionCase{"text real", QStringLiteral("1.5"), 1, true, 1.5, "1.5"},
        ConversionCase{"YES", QStringLiteral("YES"), 0, true, 0.0, "YES"},
        ConversionCase{"NO", QStringLiteral("NO"), 0, false, 0.0, "NO"},
        ConversionCase{"true", QStringLiteral("true"), 0, true, 0.0, "true"},
        ConversionCase{"words", QStringLiteral("black"), 0, false, 0.0, "black"},
        ConversionCase{"integer", 7, 7, true, 7.0, "7"},
        ConversionCase{"zero", 0, 0, false, 0.0, "0"},
        ConversionCase{"real", 2.9, 2, true, 2.9, "2.9"},
        ConversionCase{"negative real", -2.9, -2, true, -2.9, "-2.9"},
        ConversionCase{"bool", true, 1, true, 1.0, "1"},
        ConversionCase{"date", kDate, 0, false, 0.0, nullptr},
        ConversionCase{"array", QVariantList{qint64(3)}, 0, false, 0.0, nullptr}),
    [](const auto& info) {
        QString name = QString::fromUtf8(info.param.label);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(UserDefaultsTest, ArrayAndDictionaryReadersAnswerOnlyTheirType)
{
    UserDefaults defaults(path());
    defaults.setObject(QVariantList{QStringLiteral("a")}, QStringLiteral("list"));
    defaults.setObject(QVariantMap{{QStringLiteral("k"), 1}}, QStringLiteral("map"));
    ASSERT_TRUE(defaults.arrayForKey(QStringLiteral("list")).has_value());
    EXPECT_EQ(defaults.arrayForKey(QStringLiteral("list"))->value(0).toString(), QStringLiteral("a"));
    EXPECT_FALSE(defaults.arrayForKey(QStringLiteral("map")).has_value());
    ASSERT_TRUE(defaults.dictionaryForKey(QStringLiteral("map")).has_value());
    EXPECT_EQ(defaults.dictionaryForKey(QStringLiteral("map"))->value(QStringLiteral("k")).toLongLong(), 1);
    EXPECT_FALSE(defaults.dictionaryForKey(QStringLiteral("list")).has_value());
}

TEST_F(UserDefaultsTest, RemovalSurvivesARestart)
{
    {
        UserDefaults defaults(path());
        defaults.setObject(QStringLiteral("date"), QStringLiteral("filesSortMethod"));
        defaults.setObject(QStringLiteral("YES"), QStringLiteral("isHideRightMenu"));
        defaults.setObject(5, QStringLiteral("uskeyusecount"));
        // Two ways of deleting are checked, removeObject and setObject with an invalid QVariant,
        // and the reopened instance must see both keys as absent.
        defaults.removeObject(QStringLiteral("filesSortMethod"));
        defaults.setObject(QVariant(), QStringLiteral("isHideRightMenu"));
    }
    UserDefaults reopened(path());
    EXPECT_FALSE(reopened.objectForKey(QStringLiteral("filesSortMethod")).isValid());
    EXPECT_FALSE(reopened.objectForKey(QStringLiteral("isHideRightMenu")).isValid());
    EXPECT_EQ(reopened.integerForKey(QStringLiteral("uskeyusecount")), 5);
}

TEST_F(UserDefaultsTest, RefusesValuesThatHaveNoStoredFormAndKeepsTheOldOne)
{
    UserDefaults defaults(path());
    defaults.setObject(QStringLiteral("old"), QStringLiteral("key"));
    // Each refused value must leave "old" in place both in memory and in the file. The refused
    // values are a URL, a NaN (which JSON cannot represent), a list with one unstorable element
    // (so the whole list is refused), and an invalid QDateTime.
    EXPECT_FALSE(defaults.setObject(QUrl(QStringLiteral("https://example.com")), QStringLiteral("key")));
    EXPECT_FALSE(defaults.setObject(std::nan(""), QStringLiteral("key")));
    EXPECT_FALSE(defaults.setObject(QVariantList{QStringLiteral("ok"), QUrl()}, QStringLiteral("key")));
    EXPECT_FALSE(defaults.setObject(QDateTime(), QStringLiteral("key")));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("key")), QStringLiteral("old"));
    EXPECT_EQ(UserDefaults(path()).stringForKey(QStringLiteral("key")), QStringLiteral("old"));
}

TEST_F(UserDefaultsTest, AnUnreadableFileStartsEmptyAndIsKept)
{
    // Writes bytes that do not parse as JSON. The constructor must then start empty and keep the
    // bad contents at path() plus ".unreadable", and a later save must still be readable by a
    // fresh instance.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();
    UserDefaults defaults(path());
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("key")).isValid());
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral(".unreadable")));
    defaults.setObject(1, QStringLiteral("key"));
    EXPECT_EQ(UserDefaults(path()).integerForKey(QStringLiteral("key")), 1);
}

TEST_F(UserDefaultsTest, AFailedWriteKeepsTheValueAndSynchronizeReportsIt)
{
    // An ordinary file named blocker stands where the store's folder would be, so the path below
    // cannot be created and writing there fails.
    QFile blocker(folder.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UserDefaults defaults(blocker.fileName() + QStringLiteral("/standard.json"));
    defaults.setObject(3, QStringLiteral("key"));
    // The value stays readable in memory even though the file write failed; synchronize() must
    // report false here, and true for a store on a writable path.
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("key")), 3);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(UserDefaults(path()).synchronize());
}

TEST(UserDefaultsOnAFullDisk, ReportsTheFailureAndKeepsTheOldFile)
{
    QTemporaryDir mountPoint{ns::Container::temporaryPath() + QStringLiteral("/fullXXXXXX")};
    const FullFileSystem disk(mountPoint.path());
    // FullFileSystem may be unable to mount on the machine running the tests, in which case the
    // test is skipped with the reason instead of failing.
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString path = disk.path() + QStringLiteral("/standard.json");
    UserDefaults defaults(path);
    defaults.setObject(QStringLiteral("red"), QStringLiteral("editTextColor"));
    // After fill() the disk has no room, so the 30000-character value cannot be saved. A fresh
    // instance must still read the earlier value from the file and must not see the new key.
    disk.fill();
    defaults.setObject(QString(30000, QLatin1Char('x')), QStringLiteral("big"));
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("big")).size(), 30000) << "kept in memory";
    const UserDefaults fresh(path);
    EXPECT_EQ(fresh.stringForKey(QStringLiteral("editTextColor")), QStringLiteral("red"));
    EXPECT_FALSE(fresh.objectForKey(QStringLiteral("big")).isValid());
}

TEST_F(UserDefaultsTest, ConcurrentWritersAndReadersLoseNothing)
{
    // 8 threads each write 40 distinct keys, 320 in all, with the value t * 1000 + k; for example,
    // thread 2 with key 5 stores 2005. Each thread also reads back its own key, and reads t0k0,
    // while the other threads write.
    constexpr int kThreads = 8;
    constexpr int kKeys = 40;
    {
        UserDefaults defaults(path());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&defaults, t] {
                for (int k = 0; k < kKeys; ++k) {
                    const QString key = QStringLiteral("t%1k%2").arg(t).arg(k);
                    defaults.setObject(t * 1000 + k, key);
                    EXPECT_EQ(defaults.integerForKey(key), t * 1000 + k);
                    defaults.objectForKey(QStringLiteral("t0k0"));
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    // The reopened instance must see all 320 values, so no save from one thread may drop keys
    // written by another.
    UserDefaults reopened(path());
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(reopened.integerForKey(QStringLiteral("t%1k%2").arg(t).arg(k)), t * 1000 + k);
    }
}

TEST(StandardUserDefaults, IsOneInstanceStoredInThePreferencesFolder)
{
    // standardUserDefaults must return the same instance on each call and keep its file at
    // preferencesPath() plus "/standard.json". A separate instance opened there must see a value
    // straight after it is set, and the key is removed at the end.
    UserDefaults& shared = UserDefaults::standardUserDefaults();
    EXPECT_EQ(&shared, &UserDefaults::standardUserDefaults());
    const QString key = QStringLiteral("StandardUserDefaultsTest");
    shared.setObject(QStringLiteral("16"), key);
    EXPECT_EQ(UserDefaults(ns::Container::preferencesPath() + QStringLiteral("/standard.json")).integerForKey(key), 16);
    shared.removeObject(key);
}

} // namespace
