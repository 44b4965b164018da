#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The desktop's default application for a MIME type, as the XDG MIME application lists
// name it: the first installed entry of "[Default Applications]" in the mimeapps.list
// (and the older defaults.list) files, the user's before the system's; failing that,
// the first installed application that says it opens the type (mimeinfo.cache).
class DesktopApplications {
public:
    // Folders in order of precedence: the configuration folders (~/.config, /etc/xdg)
    // and the data folders (~/.local/share, /usr/share), as XDG names them.
    DesktopApplications(QStringList configFolders, QStringList dataFolders);
    static DesktopApplications fromEnvironment();

    // The desktop entry ("org.example.Viewer.desktop"), or an empty string.
    QString defaultFor(const QString& mimeType) const;

private:
    QStringList associationLists() const;
    QStringList applicationFolders() const;
    bool isInstalled(const QString& entry) const;
    QString firstInstalled(const QStringList& files, const QString& group, const QString& mimeType) const;

    QStringList configFolders_;
    QStringList dataFolders_;
};

} // namespace ui
