/*
 * Decides whether a file URL handed over from outside is taken. It returns an empty string when it
 * is, or else a localized message built from a key and the file's shown name. Checks run from
 * cheapest to costliest: first whether the URL is on this computer, then whether it has a usable
 * last path component, then a stat call on the file system path. So a missing file is only
 * reported for URLs that already name a file.
 */
#include "app/IncomingFile.h"

#include "app/CommonFunction.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <sys/stat.h>

namespace {

QString refusal(const char* key, const QString& shown)
{
    return ns::StringFormat::with(CommonFunction::localizationStringWithKey(QLatin1String(key)), shown);
}

} // namespace

// The text after the last "/", taken as written: "dir/" and "dir/.." name no file.
QString IncomingFile::lastComponentOf(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

QString IncomingFile::refusalOf(const QUrl& url)
{
    const bool onThisComputer = url.host().isEmpty() || url.host() == QLatin1String("localhost");
    if (!url.isLocalFile() || !onThisComputer)
        return refusal("IncomingFile_NotLocal", url.toDisplayString());
    const QString path = ns::PathString::fromFileURL(url);
    const QString shown = ns::PathString::displayName(path);
    const QString name = lastComponentOf(path);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return refusal("IncomingFile_NoName", shown);
    struct stat status {};
    // stat follows links, so a link to a regular file passes the S_ISREG test below, and a broken
    // link is reported as missing.
    if (::stat(ns::PathString::fileSystemPath(path).constData(), &status) != 0)
        return refusal("IncomingFile_Missing", shown);
    if (S_ISDIR(status.st_mode))
        return refusal("IncomingFile_Folder", shown);
    if (!S_ISREG(status.st_mode))
        return refusal("IncomingFile_NotRegular", shown);
    return QString();
}
