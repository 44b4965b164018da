/*
 * Converts between a path's bytes on disk and a QString that keeps each byte of an invalid UTF-8
 * sequence as a lone surrogate 0xDC00 plus the byte, and does slash-based path arithmetic on such
 * strings. isKeptByteAt is what fileSystemPath, displayName and isQtSafe use to find kept bytes,
 * and the URL calls go through the two byte conversions. The component calls strip trailing
 * slashes first, keeping a lone root slash.
 */
#include "platform/foundation/PathString.h"

#include "platform/foundation/HiddenCharacter.h"
#include "platform/foundation/Utf8Validator.h"

#include <climits>

#include <unistd.h>

namespace ns {

namespace {

constexpr char16_t kKeptByteBase = 0xDC00;

// A lone low surrogate in the range of kept bytes; one after a high surrogate is the
// second half of a character (U+1F4BB is D83D DCBB).
bool isKeptByteAt(QStringView path, qsizetype i)
{
    const char16_t code = path[i].unicode();
    // Example: a lone byte 0xE9 is kept as U+DCE9, which falls inside DC80..DCFF and has no high
    // surrogate before it.
    return code >= kKeptByteBase + 0x80 && code <= kKeptByteBase + 0xFF && !(i > 0 && path[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 character at the start, or 0 when it is none.
qsizetype validCharacterLength(QByteArrayView bytes)
{
    const uchar lead = uchar(bytes.front());
    // A stray continuation byte 0x80..0xBF is taken as length 2 and left to the validator to
    // judge.
    const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut short by the end of the bytes counts as invalid, so its lead byte is kept
    // alone.
    if (length > bytes.size())
        return 0;
    return Utf8Validator::validate(bytes.first(length)) == Utf8Validator::Result::Valid ? length : 0;
}

} // namespace

QString PathString::fromFileSystemPath(const QByteArray& bytes)
{
    // When the whole path is valid, it is decoded in one step with no per-character scan.
    if (Utf8Validator::validate(bytes) == Utf8Validator::Result::Valid)
        return QString::fromUtf8(bytes);
    QString path;
    QByteArrayView rest(bytes);
    while (!rest.isEmpty()) {
        const qsizetype length = validCharacterLength(rest);
        if (length == 0) {
            // Example: bytes 61 E9 62 give "a", U+DCE9, "b"; the scan then resumes at the very
            // next byte.
            path.append(QChar(char16_t(kKeptByteBase + uchar(rest.front()))));
            rest = rest.sliced(1);
        } else {
            path.append(QString::fromUtf8(rest.first(length)));
            rest = rest.sliced(length);
        }
    }
    return path;
}

QByteArray PathString::fileSystemPath(const QString& path)
{
    if (isQtSafe(path))
        return path.toUtf8();
    QByteArray bytes;
    qsizetype start = 0;
    // Runs up to i == size so that the text after the last kept byte is flushed too. Example: "a",
    // U+DCE9, "b" appends "a" and 0xE9 at i = 1, then "b" at i = 3.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isKeptByteAt(path, i))
            continue;
        bytes.append(QStringView(path).sliced(start, i - start).toUtf8());
        if (i < path.size())
            bytes.append(char(path[i].unicode() - kKeptByteBase));
        start = i + 1;
    }
    return bytes;
}

QString PathString::displayName(const QString& path)
{
    QString shown = path;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isKeptByteAt(path, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return HiddenCharacter::madeVisible(shown);
}

bool PathString::isQtSafe(const QString& path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isKeptByteAt(path, i))
            return false;
    }
    return true;
}

QString PathString::madeAbsolute(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return path;
    char buffer[PATH_MAX];
    // When getcwd fails, the root stands in for the working folder.
    const QString folder = ::getcwd(buffer, sizeof buffer) ? fromFileSystemPath(QByteArray(buffer)) : QString();
    return appendingPathComponent(folder.isEmpty() ? QStringLiteral("/") : folder, path);
}

QString PathString::withoutTrailingSlashes(const QString& path)
{
    qsizetype end = path.size();
    // Stops at one character, so "/" and "///" both give "/", while "a//" gives "a".
    while (end > 1 && path[end - 1] == QLatin1Char('/'))
        --end;
    return path.left(end);
}

QString PathString::lastPathComponent(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    // Example: "a/b/" trims to "a/b" and gives "b"; a path with no slash gives the whole path.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

qsizetype PathString::extensionDot(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype componentStart = trimmed.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = trimmed.lastIndexOf(QLatin1Char('.'));
    // Example: ".profile" has start 0 and dot 0, so -1; "a.b/c" has its dot at 1, before start 4,
    // so -1.
    return dot > componentStart ? dot : -1;
}

QString PathString::pathExtension(const QString& path)
{
    const qsizetype dot = extensionDot(path);
    // Trimming first makes "a.txt/" give "txt", since the dot was found in the trimmed path.
    return dot < 0 ? QString(QLatin1String("")) : withoutTrailingSlashes(path).mid(dot + 1);
}

QString PathString::deletingPathExtension(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? trimmed : trimmed.left(dot);
}

QString PathString::deletingLastPathComponent(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    // A bare name with no slash has no parent.
    if (slash < 0)
        return QString(QLatin1String(""));
    return slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

QString PathString::appendingPathComponent(const QString& path, const QString& component)
{
    qsizetype start = 0;
    // Leading slashes of the component are dropped, so "/a" plus "/b" gives "/a/b".
    while (start < component.size() && component[start] == QLatin1Char('/'))
        ++start;
    const QString tail = withoutTrailingSlashes(component.mid(start));
    if (path.isEmpty())
        return tail;
    const QString head = withoutTrailingSlashes(path);
    if (tail.isEmpty())
        return head;
    // After trimming, the head can end with a slash only when it is the root itself: "/" plus "b"
    // gives "/b".
    return head.endsWith(QLatin1Char('/')) ? head + tail : head + QLatin1Char('/') + tail;
}

QUrl PathString::fileURL(const QString& absolutePath)
{
    // Every byte except '/' that is not a plain unreserved character is percent-encoded, so a kept
    // byte 0xE9 becomes "%E9".
    const QByteArray encoded = fileSystemPath(absolutePath).toPercentEncoding("/");
    return QUrl(QStringLiteral("file://") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

QString PathString::fromFileURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    // A URL that is not a local file gives a null string; otherwise the percent-decoded bytes go
    // back through fromFileSystemPath, so kept bytes return.
    return fromFileSystemPath(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace ns
