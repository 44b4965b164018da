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
    const QString path = url.toLocalFile();
    const QString name = lastComponentOf(path);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return refusal("IncomingFile_NoName", path);
    struct stat status {};
    if (::stat(ns::PathString::fileSystemPath(path).constData(), &status) != 0)
        return refusal("IncomingFile_Missing", path);
    if (S_ISDIR(status.st_mode))
        return refusal("IncomingFile_Folder", path);
    if (!S_ISREG(status.st_mode))
        return refusal("IncomingFile_NotRegular", path);
    return QString();
}
