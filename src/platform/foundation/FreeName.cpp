/*
 * Runs the wanted-then-numbered name search with the caller's attempt, and supplies stock attempts
 * (a look, or an exclusive create) and two numbering schemes.
 */
#include "platform/foundation/FreeName.h"

#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace ns {

QString FreeName::firstWon(const QString& wanted, qint64 first, qint64 last, const Numbered& numbered,
                           const Attempt& attempt)
{
    QString candidate = wanted;
    Claim claim = attempt(candidate);
    // Only Taken moves on to the next counter; Won or Failed ends the loop, and a first greater
    // than last tries the wanted name alone.
    for (qint64 counter = first; claim == Claim::Taken && counter <= last; ++counter) {
        candidate = numbered(counter);
        claim = attempt(candidate);
    }
    return claim == Claim::Won ? candidate : QString();
}

FreeName::Claim FreeName::look(const QString& path)
{
    return FileAttributes::itemExists(path) ? Claim::Taken : Claim::Won;
}

FreeName::Claim FreeName::createFile(const QString& path, int* descriptor)
{
    // O_EXCL makes the create fail with EEXIST when anything has the name, a dangling link
    // included, so a racing creator's file is never overwritten.
    const int fd = ::open(PathString::fileSystemPath(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Claim::Taken : Claim::Failed;
    if (descriptor)
        *descriptor = fd;
    else
        ::close(fd);
    return Claim::Won;
}

QString FreeName::counted(const QString& path, qint64 counter)
{
    return StringFormat::with(QStringLiteral("%@(%d).%@"), PathString::deletingPathExtension(path), counter,
                              PathString::pathExtension(path));
}

QString FreeName::parenthesised(const QString& fileName, qint64 counter)
{
    if (counter == 0)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // dot > 0 keeps a leading dot as part of the name: ".profile" with 2 gives ".profile(2)",
    // while "a.tar.gz" gives "a.tar(2).gz".
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    return QStringLiteral("%1(%2)%3").arg(base).arg(counter).arg(extension);
}

} // namespace ns
