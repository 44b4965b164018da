/*
 * Implements the ServicesTest fixture over the app's keychain folder and settings. Each test
 * starts and ends with an empty keychain folder. SetUp switches the services to plain http, and
 * TearDown clears both that scheme and the host that pointServicesAt sets. item and putItem read
 * and write the default keychain by Latin-1 key.
 */
#include "services/ServicesTestSupport.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/Keychain.h"

#include <QDir>
#include <QFile>

namespace {

// Back to an empty keychain folder, whatever stood in its place.
void emptyKeychain()
{
    // The path is removed both as a file and as a folder, since breakKeychain leaves a file where
    // the folder belongs.
    QFile::remove(ns::Container::keychainPath());
    QDir(ns::Container::keychainPath()).removeRecursively();
    QDir().mkpath(ns::Container::keychainPath());
}

} // namespace

void ServicesTest::SetUp()
{
    emptyKeychain();
    ns::AppSettings::setValue(QStringLiteral("appServicesScheme"), QStringLiteral("http"));
}

void ServicesTest::TearDown()
{
    emptyKeychain();
    ns::AppSettings::setValue(QStringLiteral("appServicesScheme"), QJsonValue(QJsonValue::Undefined));
    ns::AppSettings::setValue(QStringLiteral("appServicesHost"), QJsonValue(QJsonValue::Undefined));
}

QString ServicesTest::item(const char* key)
{
    return ns::Keychain::defaultKeychain().valueForKey(QString::fromLatin1(key));
}

void ServicesTest::putItem(const char* key, const QString& value)
{
    // A failed ASSERT here returns only from putItem; the test goes on with the failure recorded.
    ASSERT_TRUE(ns::Keychain::defaultKeychain().setValue(value, QString::fromLatin1(key)));
}

void ServicesTest::breakKeychain()
{
    // The folder is removed and an empty file is made at its path, so the keychain cannot use its
    // folder.
    QDir(ns::Container::keychainPath()).removeRecursively();
    QFile file(ns::Container::keychainPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void ServicesTest::pointServicesAt(const QString& authority)
{
    ns::AppSettings::setValue(QStringLiteral("appServicesHost"), authority);
}
