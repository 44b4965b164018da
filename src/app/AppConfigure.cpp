/*
 * Runs the app's first-launch setup and keeps a launch counter in user defaults. configureApp
 * reads the stored count, runs the folder and sample-document step only while it is 0, then always
 * stores the count plus one. Once any count has been stored, the setup step is skipped on later
 * launches.
 */
#include "app/AppConfigure.h"

#include "app/FileManage.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"

namespace {

qint64 storedUseCount()
{
    return ns::UserDefaults::standardUserDefaults().integerForKey(QString::fromLatin1(AppConfigure::useCountKey));
}

bool writeSampleDocument(const QString& target)
{
    const QString name = QString::fromLatin1(AppConfigure::sampleDocumentName);
    // A sample missing from the bundle is treated as a failed copy, and nothing is written to the
    // target.
    if (ns::Bundle::resourcePath(name).isEmpty())
        return false;
    return ns::AtomicFile::write(target, ns::Bundle::resourceData(name));
}

} // namespace

void AppConfigure::configureApp()
{
    if (storedUseCount() == 0)
        copyFilesAndCreateFolder();
    setUseCount();
}

void AppConfigure::setUseCount()
{
    const qint64 count = storedUseCount();
    NSLOG(ns::StringFormat::with(QStringLiteral("i = %d"), count));
    // For example, a stored 0 becomes 1, so the next configureApp skips copyFilesAndCreateFolder.
    ns::UserDefaults::standardUserDefaults().setObject(count + 1, QString::fromLatin1(useCountKey));
}

void AppConfigure::copyFilesAndCreateFolder()
{
    const QString root = FileManage::getRootQuilFilePath();
    FileManage::createFolderIfNotExisting(root);
    const QString target = ns::PathString::appendingPathComponent(root, QString::fromLatin1(sampleDocumentName));
    if (FileManage::isFileExists(target))
        return;
    if (!writeSampleDocument(target))
        NSLOG(QStringLiteral("the sample document could not be copied into the library"));
}
