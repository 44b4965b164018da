/*
 * Checks the static secure-value store against the default keychain it writes through. The fixture
 * deletes the keychain's items file before and after each test, so each case starts with no stored
 * items. The cases cover a second store under one key replacing the first, reading the value back
 * both through the store and straight from the keychain, refusing a null value while the earlier
 * value stays, and keeping an empty value distinct from a missing one.
 */
#include "kit/ORVAKeyChain.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/Keychain.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

class ORVAKeyChainTest : public ::testing::Test {
protected:
    // Removing the items file is the whole reset; TearDown calls SetUp so nothing stored here is
    // left for the next test.
    void SetUp() override { QFile::remove(ns::Container::keychainPath() + QStringLiteral("/items.json")); }
    void TearDown() override { SetUp(); }
};

TEST_F(ORVAKeyChainTest, StoresAddsThenUpdatesTheSameItemsAsTheKeychain)
{
    EXPECT_TRUE(ORVAKeyChain::getSecureValueForKey(QStringLiteral("MinimumVersion")).isNull());
    ASSERT_TRUE(ORVAKeyChain::storeSecureValue(QStringLiteral("1.5"), QStringLiteral("MinimumVersion")));
    ASSERT_TRUE(ORVAKeyChain::storeSecureValue(QStringLiteral("1.6"), QStringLiteral("MinimumVersion")));
    EXPECT_EQ(ORVAKeyChain::getSecureValueForKey(QStringLiteral("MinimumVersion")), QStringLiteral("1.6"));
    EXPECT_EQ(ns::Keychain::defaultKeychain().valueForKey(QStringLiteral("MinimumVersion")), QStringLiteral("1.6"));
}

TEST_F(ORVAKeyChainTest, ANilValueChangesNothing)
{
    ASSERT_TRUE(ORVAKeyChain::storeSecureValue(QStringLiteral("kept"), QStringLiteral("k")));
    EXPECT_FALSE(ORVAKeyChain::storeSecureValue(QString(), QStringLiteral("k")));
    EXPECT_EQ(ORVAKeyChain::getSecureValueForKey(QStringLiteral("k")), QStringLiteral("kept"));
}

TEST_F(ORVAKeyChainTest, AnEmptyValueIsKeptAsSuch)
{
    ASSERT_TRUE(ORVAKeyChain::storeSecureValue(QStringLiteral(""), QStringLiteral("k")));
    const QString value = ORVAKeyChain::getSecureValueForKey(QStringLiteral("k"));
    EXPECT_FALSE(value.isNull());
    EXPECT_TRUE(value.isEmpty());
}

} // namespace
