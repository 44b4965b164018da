#pragma once

#include "platform/foundation/AtomicFile.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ns {

// A JSON object kept in one file and replaced atomically on every write, so a
// crash leaves either the old or the new contents. A file that does not parse, is too
// large, or is no regular file at all (a link, a folder, a FIFO) is set aside under a
// free name ("<path>.unreadable", then "<path>.2.unreadable"...; never silently
// overwritten) and reads as empty; the next write puts a regular file in its place.
// Reading never blocks and never follows a link.
class JsonFile {
public:
    using Access = AtomicFile::Access;  // OwnerOnly: file 0600, folder 0700

    static constexpr qint64 sizeLimit = 16 * 1024 * 1024;

    explicit JsonFile(const QString& path, Access access = Access::Default);

    QString path() const { return path_; }
    // The stored object (empty when there is none); nothing when the file is there but
    // cannot be read, so that a caller does not write over what it could not see.
    [[nodiscard]] std::optional<QJsonObject> read() const;
    [[nodiscard]] bool write(const QJsonObject& object) const;
    // A file that parses but holds what its reader cannot have written is damaged too:
    // set aside as above, the reason logged; an empty object, or nothing when it stays.
    std::optional<QJsonObject> setAside(const QString& why) const;

private:
    bool prepareFolder() const;

    QString path_;
    Access access_;
};

} // namespace ns
