#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace ui {

// Where the on-screen keyboard's keys lie in a panel of a given size, and what each one
// types: four rows, as a phone's keyboard has them. The letters page holds the letters
// (capitals while shifted), shift and delete; the numbers page the digits and the common
// symbols; both end with the page switch, the space bar and return.
class KeyboardLayout {
public:
    enum class Page { Letters, Numbers };
    enum class Kind { Character, Shift, Delete, NextPage, Space, Return };

    struct Key {
        Kind kind;
        QString text;  // the character typed, or the key's caption
        QRectF frame;
    };

    static QList<Key> keys(Page page, bool shifted, const QSizeF& size);
    // The key under the point, or nullptr between keys.
    static const Key* keyAt(const QList<Key>& keys, const QPointF& point);

private:
    struct Grid;
    static void addRow(QList<Key>& keys, const Grid& grid, int row, const QString& characters, bool shifted);
};

} // namespace ui
