#include "platform/ui/ExactText.h"

#include <QStringView>

#include <algorithm>

namespace ui {

namespace {

constexpr char16_t lineFeed = u'\n';
constexpr char16_t carriageReturn = u'\r';
constexpr char16_t paragraphSeparator = 0x2029;
constexpr char16_t replacementCharacter = 0xFFFD;

// Qt's document reads these as frames and inline objects.
bool isDocumentStructure(char16_t unit)
{
    return unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFFFC;
}

bool isPairAt(const char16_t* units, qsizetype index, qsizetype size)
{
    return QChar::isHighSurrogate(units[index]) && index + 1 < size && QChar::isLowSurrogate(units[index + 1]);
}

// The first unit from `index` on that the widget form changes.
qsizetype firstChangedUnit(const char16_t* units, qsizetype index, qsizetype size)
{
    while (index < size) {
        const char16_t unit = units[index];
        if (isPairAt(units, index, size)) {
            index += 2;
            continue;
        }
        if (unit == carriageReturn || unit == paragraphSeparator || isDocumentStructure(unit) || QChar::isSurrogate(unit))
            return index;
        ++index;
    }
    return size;
}

} // namespace

ExactText::ExactText(const QString& text) : text_(text), joinedBreaks_(crlfPositions(text, 0)) {}

std::vector<qsizetype> ExactText::crlfPositions(const QString& text, qsizetype offset)
{
    std::vector<qsizetype> positions;
    const QStringView view(text);
    for (qsizetype at = view.indexOf(QChar(carriageReturn)); at >= 0 && at + 1 < view.size();
         at = view.indexOf(QChar(carriageReturn), at + 1)) {
        if (view[at + 1] == QChar(lineFeed))
            positions.push_back(offset + at);
    }
    return positions;
}

qsizetype ExactText::toWidget(qsizetype position) const
{
    // Every CRLF whose LF lies before the position is one unit shorter in the widget.
    const auto before = std::lower_bound(joinedBreaks_.cbegin(), joinedBreaks_.cend(), position - 1);
    return position - (before - joinedBreaks_.cbegin());
}

qsizetype ExactText::toExact(qsizetype widgetPosition) const
{
    // The k-th joined CRLF sits at widget position (its exact position - k): count those
    // before the widget position.
    qsizetype low = 0;
    qsizetype high = qsizetype(joinedBreaks_.size());
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (joinedBreaks_[size_t(middle)] - middle < widgetPosition)
            low = middle + 1;
        else
            high = middle;
    }
    return widgetPosition + low;
}

ns::Range ExactText::editWindow(qsizetype from, qsizetype to) const
{
    qsizetype start = from;
    if (start > 0 && (text_[start - 1] == QChar(carriageReturn) || text_[start - 1].isHighSurrogate()))
        --start;
    qsizetype end = to;
    if (end < text_.size() && (text_[end] == QChar(lineFeed) || text_[end].isLowSurrogate()))
        ++end;
    return {start, end - start};
}

void ExactText::replace(qsizetype from, qsizetype to, const QString& text, Breaks breaks)
{
    const auto first = std::lower_bound(joinedBreaks_.begin(), joinedBreaks_.end(), from);
    const auto last = std::lower_bound(first, joinedBreaks_.end(), to);
    const qsizetype delta = text.size() - (to - from);
    for (auto it = last; it != joinedBreaks_.end(); ++it)
        *it += delta;
    const std::vector<qsizetype> added = breaks == Breaks::Joined ? crlfPositions(text, from) : std::vector<qsizetype>();
    const auto at = joinedBreaks_.erase(first, last);
    joinedBreaks_.insert(at, added.cbegin(), added.cend());
    text_.replace(from, to - from, text);
}

template <typename IsJoined>
QString ExactText::formOf(QStringView text, IsJoined isJoined)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype index = firstChangedUnit(units, 0, size);
    if (index == size)
        return text.toString();
    QString form(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(form.data());
    std::copy(units, units + index, out);
    qsizetype written = index;
    while (index < size) {
        const char16_t unit = units[index];
        if (isPairAt(units, index, size)) {
            out[written++] = unit;
            out[written++] = units[index + 1];
            index += 2;
        } else if (unit == carriageReturn) {
            out[written++] = lineFeed;
            index += index + 1 < size && units[index + 1] == lineFeed && isJoined(index) ? 2 : 1;
        } else if (unit == paragraphSeparator) {
            out[written++] = lineFeed;
            ++index;
        } else if (isDocumentStructure(unit) || QChar::isSurrogate(unit)) {
            out[written++] = replacementCharacter;
            ++index;
        } else {
            out[written++] = unit;
            ++index;
        }
    }
    form.truncate(written);
    return form;
}

QString ExactText::widgetForm(const QString& text)
{
    return formOf(text, [](qsizetype) { return true; });
}

QString ExactText::widgetForm(qsizetype from, qsizetype to) const
{
    const auto joined = std::lower_bound(joinedBreaks_.cbegin(), joinedBreaks_.cend(), from);
    return formOf(QStringView(text_).sliced(from, to - from), [this, joined, from](qsizetype index) {
        return std::binary_search(joined, joinedBreaks_.cend(), from + index);
    });
}

QString ExactText::fromWidget(const QString& widgetText)
{
    QString text = widgetText;
    text.replace(QChar(paragraphSeparator), QChar(lineFeed));
    return text;
}

} // namespace ui
