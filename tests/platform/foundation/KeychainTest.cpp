#include "platform/foundation/Container.h"
#include "platform/foundation/Keychain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using ns::Keychain;

class KeychainTest : public ::testing::Test {
protected:
    QString path() const { return folder.path() + QStringLiteral("/Keychain/items.json"); }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/keychainXXXXXX")};
};

TEST_F(KeychainTest, AddsReplacesAndDeletesItems)
{
    Keychain keychain(path());
    const QString key = QStringLiteral("KEY_REVIEW_TIME_COUNT");
    EXPECT_TRUE(keychain.valueForKey(key).isNull());
    EXPECT_TRUE(keychain.setValue(QStringLiteral("5"), key));
    EXPECT_EQ(keychain.valueForKey(key), QStringLiteral("5"));
    EXPECT_TRUE(keychain.setValue(QStringLiteral("6"), key));
    EXPECT_EQ(keychain.valueForKey(key), QStringLiteral("6"));
    EXPECT_TRUE(keychain.removeValueForKey(key));
    EXPECT_TRUE(keychain.valueForKey(key).isNull());
    EXPECT_FALSE(keychain.removeValueForKey(key));
}

TEST_F(KeychainTest, ANilValueDeletesAndAnEmptyOneIsKept)
{
    Keychain keychain(path());
    keychain.setValue(QStringLiteral(""), QStringLiteral("empty"));
    keychain.setValue(QStringLiteral("x"), QStringLiteral("gone"));
    EXPECT_TRUE(keychain.setValue(QString(), QStringLiteral("gone")));
    EXPECT_TRUE(keychain.valueForKey(QStringLiteral("gone")).isNull());
    EXPECT_FALSE(keychain.valueForKey(QStringLiteral("empty")).isNull());
    EXPECT_TRUE(keychain.valueForKey(QStringLiteral("empty")).isEmpty());
}

TEST_F(KeychainTest, EveryInstanceOverTheFileSeesTheSameItems)
{
    Keychain first(path());
    Keychain second(path());
    first.setValue(QStringLiteral("1.2 \u00e9"), QStringLiteral("MinimumVersion"));
    EXPECT_EQ(second.valueForKey(QStringLiteral("MinimumVersion")), QStringLiteral("1.2 \u00e9"));
    second.setValue(QStringLiteral("5"), QStringLiteral("KEY_REVIEW_EACH_TIME"));
    EXPECT_EQ(first.valueForKey(QStringLiteral("KEY_REVIEW_EACH_TIME")), QStringLiteral("5"));
    EXPECT_EQ(Keychain(path()).valueForKey(QStringLiteral("MinimumVersion")), QStringLiteral("1.2 \u00e9"));
}

TEST_F(KeychainTest, TheFileIsReadableByItsOwnerOnly)
{
    Keychain keychain(path());
    keychain.setValue(QStringLiteral("secret"), QStringLiteral("token"));
    keychain.setValue(QStringLiteral("other"), QStringLiteral("token"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
}

TEST_F(KeychainTest, AFailedWriteAnswersNo)
{
    QFile blocker(folder.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Keychain keychain(blocker.fileName() + QStringLiteral("/items.json"));
    EXPECT_FALSE(keychain.setValue(QStringLiteral("v"), QStringLiteral("k")));
    EXPECT_TRUE(keychain.valueForKey(QStringLiteral("k")).isNull());
}

TEST(DefaultKeychain, LivesInTheKeychainFolder)
{
    Keychain& shared = Keychain::defaultKeychain();
    EXPECT_EQ(&shared, &Keychain::defaultKeychain());
    ASSERT_TRUE(shared.setValue(QStringLiteral("v"), QStringLiteral("DefaultKeychainTest")));
    EXPECT_EQ(Keychain(ns::Container::keychainPath() + QStringLiteral("/items.json"))
                  .valueForKey(QStringLiteral("DefaultKeychainTest")),
              QStringLiteral("v"));
    shared.removeValueForKey(QStringLiteral("DefaultKeychainTest"));
}

} // namespace
