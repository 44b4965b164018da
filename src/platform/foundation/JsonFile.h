#pragma once

#include <QJsonObject>
#include <QString>

namespace ns {

// A JSON object kept in one file and replaced atomically on every write, so a
// crash leaves either the old or the new contents. A file that does not parse is
// set aside as "<path>.unreadable" (never silently overwritten) and reads as empty.
class JsonFile {
public:
    enum class Access { Default, OwnerOnly };  // OwnerOnly: file 0600, folder 0700

    explicit JsonFile(const QString& path, Access access = Access::Default);

    QString path() const { return path_; }
    QJsonObject read() const;
    bool write(const QJsonObject& object) const;

private:
    void setAside() const;
    bool prepareFolder() const;

    QString path_;
    Access access_;
};

} // namespace ns
