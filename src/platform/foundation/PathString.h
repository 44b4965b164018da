#pragma once

#include <QString>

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
    // Joins with exactly one slash; an empty component leaves the path as it is.
    static QString appendingPathComponent(const QString& path, const QString& component);

private:
    static QString withoutTrailingSlashes(const QString& path);
    // Index of the extension's dot in the path, or -1 when the last component has none.
    static qsizetype extensionDot(const QString& path);
};

} // namespace ns
