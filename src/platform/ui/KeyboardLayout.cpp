/*
 * Computes where each key of the on-screen keyboard lies in a panel of a given size. keys() builds
 * a Grid from the panel size and lays out the character rows, each centred, through addRow(). It
 * then places shift and delete in the third row, and the page switch, space bar and return in the
 * fourth. keyAt() hit-tests a point against a list that keys() returned. The list is built anew on
 * every call; nothing is cached.
 */
#include "platform/ui/KeyboardLayout.h"

namespace ui {

namespace {

// Space in points between neighbouring keys, also used as the margin at the panel's edges.
constexpr qreal gap = 6;
constexpr int rows = 4;
constexpr int columns = 10;
constexpr qreal sideKeyColumns = 1.4;  // shift and delete
constexpr qreal bottomKeyColumns = 2.4;  // the page switch and return

const QStringList letterRows = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};
const QStringList numberRows = {QStringLiteral("1234567890"), QStringLiteral("-/:;()$&@\""),
                                QStringLiteral(".,?!'")};

} // namespace

struct KeyboardLayout::Grid {
    QSizeF size;
    qreal keyWidth;
    qreal rowHeight;

    // For a 320 by 216 panel: keyWidth = (320 - 6) / 10 - 6 = 25.4 and rowHeight = (216 - 6) / 4 =
    // 52.5, so each key is 46.5 high.
    explicit Grid(const QSizeF& panel)
        : size(panel), keyWidth((panel.width() - gap) / columns - gap), rowHeight((panel.height() - gap) / rows)
    {
    }

    qreal top(int row) const { return gap + row * rowHeight; }
    qreal height() const { return rowHeight - gap; }
    // The width of n key columns, counting the n - 1 gaps inside them. A fractional n gives the
    // wider keys: span(1.4) = 1.4 * 31.4 - 6 = 37.96 for a 320 wide panel.
    qreal span(qreal keys) const { return keys * (keyWidth + gap) - gap; }
    QRectF at(qreal left, int row, qreal keys) const { return QRectF(left, top(row), span(keys), height()); }
};

void KeyboardLayout::addRow(QList<Key>& keys, const Grid& grid, int row, const QString& characters, bool shifted)
{
    // Centres the row. At 320 wide a ten-key row spans 308 and starts at 6, exactly the gap; the
    // nine-letter row spans 276.6 and starts at 21.7.
    const qreal left = (grid.size.width() - grid.span(characters.size())) / 2;
    for (qsizetype column = 0; column < characters.size(); ++column) {
        const QChar character = characters.at(column);
        // Capitals only when shifted is true; keys() passes false on the numbers page, so its
        // symbols never change.
        keys.append({Kind::Character, shifted ? character.toUpper() : character,
                     grid.at(left + column * (grid.keyWidth + gap), row, 1)});
    }
}

QList<KeyboardLayout::Key> KeyboardLayout::keys(Page page, bool shifted, const QSizeF& size)
{
    const Grid grid(size);
    const bool letters = page == Page::Letters;
    const QStringList& characterRows = letters ? letterRows : numberRows;
    QList<Key> keys;
    for (int row = 0; row < characterRows.size(); ++row)
        addRow(keys, grid, row, characterRows.at(row), letters && shifted);
    // The panel's inner right edge, where delete and return end.
    const qreal right = size.width() - gap;
    if (letters)
        keys.append({Kind::Shift, QStringLiteral("\u21E7"), grid.at(gap, 2, sideKeyColumns)});
    keys.append({Kind::Delete, QStringLiteral("\u232B"), grid.at(right - grid.span(sideKeyColumns), 2, sideKeyColumns)});
    const qreal bottomWidth = grid.span(bottomKeyColumns);
    keys.append({Kind::NextPage, letters ? QStringLiteral("123") : QStringLiteral("ABC"),
                 grid.at(gap, 3, bottomKeyColumns)});
    // The space bar takes whatever lies between the page switch and return, one gap from each, so
    // it is the one key whose width depends on the panel.
    const qreal spaceLeft = gap + bottomWidth + gap;
    const qreal returnLeft = right - bottomWidth;
    keys.append({Kind::Space, QStringLiteral("space"),
                 QRectF(spaceLeft, grid.top(3), returnLeft - gap - spaceLeft, grid.height())});
    keys.append({Kind::Return, QStringLiteral("return"), grid.at(returnLeft, 3, bottomKeyColumns)});
    return keys;
}

// The pointer points into the caller's list, so it is valid only while that list lives unchanged.
const KeyboardLayout::Key* KeyboardLayout::keyAt(const QList<Key>& keys, const QPointF& point)
{
    for (const Key& key : keys) {
        if (key.frame.contains(point))
            return &key;
    }
    return nullptr;
}

} // namespace ui
