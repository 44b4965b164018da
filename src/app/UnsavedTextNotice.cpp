/*
 * Keeps a list of side-file paths in the standard preferences under sideFilesKey and later reports
 * them in one alert. remember merges new paths into the stored list and flushes it at once.
 * remembered reads the list back. showIfAny keeps only the paths that are still regular files
 * inside the documents folder, then clears the key, then shows one alert with one line per file,
 * each built by shownPlace from the file's display name and its folder relative to the library.
 */
#include "app/UnsavedTextNotice.h"

#include "app/CommonFunction.h"
#include "app/FileManage.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"

void UnsavedTextNotice::remember(const QStringList& sideFiles)
{
    // An empty input returns before reading or writing the preferences.
    if (sideFiles.isEmpty())
        return;
    QStringList all = remembered();
    // Earlier entries keep their places and new ones are appended in the given order; because all
    // grows inside the loop, repeats within sideFiles are dropped too, e.g. stored [a] plus [b, a,
    // b] gives [a, b].
    for (const QString& sideFile : sideFiles) {
        if (!all.contains(sideFile))
            all.append(sideFile);
    }
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(all, QString::fromLatin1(sideFilesKey));
    // Flushed before returning, so a process that ends right after this call still finds the list.
    defaults.synchronize();
}

QStringList UnsavedTextNotice::remembered()
{
    QStringList sideFiles;
    const std::optional<QVariantList> stored =
        ns::UserDefaults::standardUserDefaults().arrayForKey(QString::fromLatin1(sideFilesKey));
    // A missing key reads as an empty list, and entries that are not strings are skipped.
    for (const QVariant& value : stored.value_or(QVariantList())) {
        if (value.typeId() == QMetaType::QString)
            sideFiles.append(value.toString());
    }
    return sideFiles;
}

// Only side files of the library are named: nothing else holds the user's text.
void UnsavedTextNotice::showIfAny()
{
    // The trailing slash stops a sibling folder whose name merely begins with the documents
    // folder's name, such as ".../Documents2/x", from counting as inside it.
    const QString library = ns::Container::documentsPath() + QLatin1Char('/');
    QStringList shown;
    for (const QString& sideFile : remembered()) {
        if (sideFile.startsWith(library) && ns::RegularFile::isRegular(sideFile))
            shown.append(shownPlace(sideFile));
    }
    // The key is removed before the empty check, so a list with nothing left to show is forgotten
    // too and no path is ever reported twice.
    ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(sideFilesKey));
    if (shown.isEmpty())
        return;
    const auto text = [](const char* key) { return CommonFunction::localizationStringWithKey(QLatin1String(key)); };
    auto* alert = new ui::AlertView(text("UnsavedTextKept_Title"),
                                    ns::StringFormat::with(text("UnsavedTextKept_Message"), shown.join(QLatin1Char('\n'))),
                                    nullptr, text("OK"));
    alert->setTag(alertTag);
    alert->show();
}

QString UnsavedTextNotice::shownPlace(const QString& sideFile)
{
    // With the slash on both strings, a file directly in the library gives folder == library, so
    // the size check fails and only the root title is shown; "/D/Notes/a.txt" with library "/D/"
    // gives "Notes/", chopped to "Notes", shown after the root title and a slash.
    const QString library = ns::Container::documentsPath() + QLatin1Char('/');
    const QString folder = ns::PathString::deletingLastPathComponent(sideFile) + QLatin1Char('/');
    QString shownFolder = QString::fromLatin1(FileManage::rootFolderTitle);
    if (folder.startsWith(library) && folder.size() > library.size())
        shownFolder += QLatin1Char('/') + ns::PathString::displayName(folder.mid(library.size()).chopped(1));
    return ns::StringFormat::with(CommonFunction::localizationStringWithKey(QStringLiteral("UnsavedTextKept_Place")),
                                  ns::PathString::displayName(ns::PathString::lastPathComponent(sideFile)), shownFolder);
}
