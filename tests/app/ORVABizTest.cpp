/*
 * Tests ORVABiz's set-once marker in the user defaults, its string-table lookup, and the saving of
 * Utils preferences to disk.
 */
#include "app/ORVABiz.h"
#include "app/Utils.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// TearDown removes this key, so each case starts from only what setUserDefaultValue wrote.
const QString kMarkerKey = QStringLiteral("Test_marker_key");

struct MarkerCase {
    const char* name;
    QVariant stored;
    bool answer;
};

// gtest prints a case through this function, so failures show the case's name.
void PrintTo(const MarkerCase& marker, std::ostream* os) { *os << marker.name; }

class SetOnceMarkerTest : public ::testing::TestWithParam<MarkerCase> {
protected:
    void TearDown() override { ns::UserDefaults::standardUserDefaults().removeObject(kMarkerKey); }
};

// The first query answers whether the marker text "9527" was stored. Afterwards the key holds that
// text in every case, so a second query answers true.
TEST_P(SetOnceMarkerTest, AnswersWhetherTheMarkerWasThereAndLeavesItThere)
{
    ORVABiz::setUserDefaultValue(GetParam().stored, kMarkerKey);
    EXPECT_EQ(ORVABiz::isSetedUserDefaultWithKey(kMarkerKey), GetParam().answer);
    EXPECT_EQ(ORVABiz::userDefaultValueWithKey(kMarkerKey), QVariant(QStringLiteral("9527")));
    EXPECT_TRUE(ORVABiz::isSetedUserDefaultWithKey(kMarkerKey));
}

// The qint64 9527 answers false like any other value, so only the stored text counts. "Absent"
// stores an invalid QVariant.
INSTANTIATE_TEST_SUITE_P(Markers, SetOnceMarkerTest,
                         ::testing::Values(MarkerCase{"Absent", QVariant(), false},
                                           MarkerCase{"OtherText", QStringLiteral("1234"), false},
                                           MarkerCase{"EmptyText", QStringLiteral(""), false},
                                           MarkerCase{"TheNumberNotTheText", qint64(9527), false},
                                           MarkerCase{"Marker", QStringLiteral("9527"), true}),
                         [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(ORVABizTexts, LooksUpTheStringTable)
{
    // A key whose text differs from it, so that an answer of the key itself fails.
    EXPECT_EQ(ORVABiz::localizationStringWithKey(QStringLiteral("Pull_refresh")), QStringLiteral("Pull down to refresh"));
    // The text comes back as stored, with its %lld not filled in. An unknown key returns itself,
    // and a null key returns a null string.
    EXPECT_EQ(ORVABiz::localizationStringWithKey(QStringLiteral("Folder_Items")), QStringLiteral("%lld items"));
    EXPECT_EQ(ORVABiz::localizationStringWithKey(QStringLiteral("No such key")), QStringLiteral("No such key"));
    EXPECT_TRUE(ORVABiz::localizationStringWithKey(QString()).isNull());
}

// Reading standard.json through a fresh UserDefaults shows that saveValue wrote to disk at once.
// After removeObject, getValue returns an invalid QVariant.
TEST(UtilsPreferences, ASavedValueIsOnDiskAtOnce)
{
    const QString key = QStringLiteral("Test_utils_key");
    Utils::saveValue(QStringLiteral("kept"), key);
    const ns::UserDefaults fresh(ns::Container::preferencesPath() + QStringLiteral("/standard.json"));
    EXPECT_EQ(fresh.objectForKey(key), QVariant(QStringLiteral("kept")));
    EXPECT_EQ(Utils::getValue(key), QVariant(QStringLiteral("kept")));
    ns::UserDefaults::standardUserDefaults().removeObject(key);
    EXPECT_FALSE(Utils::getValue(key).isValid());
}

} // namespace
