#pragma once

#include <QList>
#include <QString>

namespace ui {

// One application of the desktop: its desktop entry ("org.example.Viewer.desktop")
// and the name it shows.
struct DesktopApplication {
    QString id;
    QString name;

    bool operator==(const DesktopApplication&) const = default;
};

// The desktop's own records of which applications open which types: GIO over the XDG
// .desktop files and mimeapps.list. GIO reads the XDG folders once per process.
class DesktopApplications {
public:
    DesktopApplications() = delete;

    // The applications that open the MIME type, the default first.
    static QList<DesktopApplication> forType(const QString& mimeType);
    // The default application's entry, or an empty string.
    static QString defaultFor(const QString& mimeType);
    // Whether an application handles the scheme.
    static bool handlesScheme(const QString& scheme);
    // The scheme of an address's raw text, as it is written (a letter, then letters,
    // digits, "+", "-" or "."; then ":"); an empty string when it has none.
    static QString schemeOfAddress(const QString& address);
    // Starts the scheme's default application with the address's raw text as it is.
    [[nodiscard]] static bool launchAddress(const QString& address);
    // Starts the application with the file as one argument; no shell is involved.
    [[nodiscard]] static bool launch(const QString& applicationId, const QString& path);
};

} // namespace ui
