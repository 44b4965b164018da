#include "platform/foundation/AppSettings.h"

#include <gtest/gtest.h>

namespace {

using ns::AppSettings;

TEST(AppSettings, TheBundleNamesTheAppServicesHost)
{
    EXPECT_FALSE(AppSettings::stringForKey(QStringLiteral("appServicesHost")).isEmpty());
    EXPECT_TRUE(AppSettings::stringForKey(QStringLiteral("No such setting")).isEmpty());
}

TEST(AppSettings, AChangeHoldsUntilDropped)
{
    const QString key = QStringLiteral("appServicesHost");
    const QString bundled = AppSettings::stringForKey(key);
    AppSettings::setValue(key, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(AppSettings::stringForKey(key), QStringLiteral("127.0.0.1"));
    AppSettings::setValue(key, QJsonValue(QJsonValue::Undefined));
    EXPECT_EQ(AppSettings::stringForKey(key), bundled);
}

} // namespace
