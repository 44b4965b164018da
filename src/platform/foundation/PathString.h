#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace ns {

// The platform's path-string rules. The extension and its removal act on the last
// path component only, and a name whose only dot is its first character (".profile")
// has no extension.
class PathString {
public:
    static QString lastPathComponent(const QString& path);
    // The text after the last dot of the last component; empty when there is none.
    static QString pathExtension(const QString& path);
    static QString deletingPathExtension(const QString& path);
    // The path without its last component: "/a/b" gives "/a", "/a" gives "/", "a" gives "".
    static QString deletingLastPathComponent(const QString& path);
    // Joins with exactly one slash; an empty component leaves the path as it is.
    static QString appendingPathComponent(const QString& path, const QString& component);

    // Names are bytes on disk and need not be UTF-8. A path is kept as a QString that
    // holds each byte of an invalid sequence as one lone surrogate U+DC80..U+DCFF, so
    // the bytes come back exactly; every open, stat or link call goes through
    // fileSystemPath, never through Qt's own (lossy) encoding.
    static QString fromFileSystemPath(const QByteArray& bytes);
    static QByteArray fileSystemPath(const QString& path);
    // The path or name for the eye: each kept byte shows as U+FFFD, and a character
    // that would hide itself (a control, a control of the direction) as "<U+XXXX>".
    static QString displayName(const QString& path);
    // Whether Qt's own file functions reach the same bytes (no kept byte inside).
    static bool isQtSafe(const QString& path);
    // A relative path joined to the working folder, taken by its bytes (Qt's own is
    // decoded lossily); an absolute path as it is.
    static QString madeAbsolute(const QString& path);
    // A file URL of the path's bytes (percent-encoded), and the path back from one:
    // unlike QUrl's own local-file calls, these keep a name that is not UTF-8.
    static QUrl fileURL(const QString& absolutePath);
    static QString fromFileURL(const QUrl& url);

private:
    static QString withoutTrailingSlashes(const QString& path);
    // Index of the extension's dot in the path, or -1 when the last component has none.
    static qsizetype extensionDot(const QString& path);
};

} // namespace ns
