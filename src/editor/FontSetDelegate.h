#pragma once

#include <QColor>
#include <QString>

class QObject;

// What the font and appearance panel tells the screen that shows it: each choice, as it
// is made. Held without ownership.
class FontSetDelegate {
public:
    virtual ~FontSetDelegate() = default;

    virtual void didSelect(QObject* sender, quint64 component) = 0;
    // The panel was closed by a choice of its own.
    virtual void didSelect() {}
    virtual void didSelectFontName(const QString&) {}
    // The size as the panel lists it ("5" ... "50").
    virtual void didSelectFontSize(const QString&) {}
    virtual void didSelectFontColor(const QColor&) {}
    // A picture name of the panel's picture list.
    virtual void didSelectTheme(const QString&) {}
    virtual void cancelSelect() {}
};
