#include "platform/ui/ExactText.h"

#include "platform/foundation/LargeBlocks.h"

#include <QStringView>

#include <algorithm>

namespace ui {

namespace {

constexpr char16_t lineFeed = u'\n';
constexpr char16_t carriageReturn = u'\r';
constexpr char16_t paragraphSeparator = 0x2029;
constexpr char16_t replacementCharacter = 0xFFFD;
// Qt lays a block out whole on each change: a longer line is cut into blocks about this long.
constexpr qsizetype softBreakLength = 4096;
// How far past that length a soft break waits for a space.
constexpr qsizetype softBreakSlack = 256;
// Short lines share a block of the widget up to this length: few enough blocks for Qt to
// build quickly, each short enough to lay out again on every keystroke.
constexpr qsizetype joinedBlockLength = 1024;
constexpr char16_t lineSeparator = 0x2028;

// Qt grows a replaced string by the units it gains, which would move all of a large text
// to a new block on almost every key: a text that must grow takes a share more, and a
// short one room for a line of typing, so that whether a key moves it does not depend on
// what the allocator finds beside it.
qsizetype withRoomToGrow(qsizetype size)
{
    constexpr qsizetype leastRoom = 128;
    return size + std::max(size / 8, leastRoom);
}

bool isLineBreak(char16_t unit)
{
    return unit == lineFeed || unit == carriageReturn || unit == paragraphSeparator;
}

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
        // Most text: nothing the form changes.
        if ((unit > carriageReturn && unit < paragraphSeparator) || (unit > paragraphSeparator && unit < 0xD800)) {
            ++index;
            continue;
        }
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

ExactText::ExactText(const QString& text)
    : text_(text),
      joinedBreaks_(crlfPositions(text, 0)),
      softBreaks_(softBreakPositions(text, 0)),
      lineJoins_(lineJoinPositions(text))
{
}

ExactText::ExactText(const ExactText& other)
    : text_(other.text_),
      joinedBreaks_(other.joinedBreaks_),
      softBreaks_(other.softBreaks_),
      lineJoins_(other.lineJoins_)
{
}

ExactText::ExactText(ExactText&& other) noexcept
    : text_(std::move(other.text_)),
      version_(std::move(other.version_)),
      joinedBreaks_(std::move(other.joinedBreaks_)),
      softBreaks_(std::move(other.softBreaks_)),
      lineJoins_(std::move(other.lineJoins_))
{
    if (version_)
        version_->live = &text_;
}

ExactText& ExactText::operator=(const ExactText& other)
{
    if (this != &other)
        *this = ExactText(other);
    return *this;
}

ExactText& ExactText::operator=(ExactText&& other) noexcept
{
    if (this == &other)
        return *this;
    letVersionGo();
    text_ = std::move(other.text_);
    version_ = std::move(other.version_);
    if (version_)
        version_->live = &text_;
    joinedBreaks_ = std::move(other.joinedBreaks_);
    softBreaks_ = std::move(other.softBreaks_);
    lineJoins_ = std::move(other.lineJoins_);
    return *this;
}

ExactText::~ExactText()
{
    letVersionGo();
}

TextSnapshot ExactText::snapshot() const
{
    if (!version_) {
        version_ = std::make_shared<TextSnapshot::Version>();
        version_->live = &text_;
    }
    return TextSnapshot(version_);
}

// Snapshots of the newest version keep the text whole from here on: it is no longer edited.
void ExactText::letVersionGo()
{
    if (!version_)
        return;
    version_->whole = text_;
    version_->live = nullptr;
    version_.reset();
}

// An edit of the version that snapshots hold leaves it what the edit replaces; the text
// itself is no longer shared with them, so it is edited where it lies.
void ExactText::keepForSnapshots(qsizetype from, qsizetype to, qsizetype insertedLength)
{
    if (!version_)
        return;
    if (version_.use_count() == 1) {
        version_.reset();
        return;
    }
    auto newer = std::make_shared<TextSnapshot::Version>();
    newer->live = &text_;
    version_->live = nullptr;
    version_->from = from;
    version_->insertedLength = insertedLength;
    version_->removed = text_.mid(from, to - from);
    version_->newer = newer;
    version_ = std::move(newer);
}

// Only a stretch between line feeds at least a soft break's length long can hold a line
// that long: the rest is passed over at the speed of a search.
std::vector<qsizetype> ExactText::softBreakPositions(QStringView text, qsizetype offset)
{
    std::vector<qsizetype> positions;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(QChar(lineFeed), start);
        if (end < 0)
            end = text.size();
        if (end - start >= softBreakLength)
            addSoftBreaks(text.sliced(start, end - start), offset + start, positions);
        start = end + 1;
    }
    return positions;
}

// The lines of `text`, which starts a line, cut where they run long.
void ExactText::addSoftBreaks(QStringView text, qsizetype offset, std::vector<qsizetype>& positions)
{
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        if (isLineBreak(unit)) {
            lineStart = at + 1;
            continue;
        }
        const qsizetype run = at - lineStart;
        if (run < softBreakLength || text[at].isLowSurrogate())
            continue;
        if (text[at - 1] == u' ' || run >= softBreakLength + softBreakSlack) {
            positions.push_back(offset + at);
            lineStart = at;
        }
    }
}

// Each LF that ends a line whose block, with the line after it, stays within the joined
// length. A line break of another kind, a CRLF, a long line and a final LF end a block.
std::vector<qsizetype> ExactText::lineJoinPositions(QStringView text)
{
    std::vector<qsizetype> positions;
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype blockStart = 0;
    qsizetype pendingFeed = -1;  // the LF before the line that ends here, when it may join
    for (qsizetype at = 0; at <= size; ++at) {
        const char16_t unit = at < size ? units[at] : lineFeed;
        if (at < size && !isLineBreak(unit))
            continue;
        if (unit == carriageReturn && at + 1 < size && units[at + 1] == lineFeed)
            ++at;  // a CRLF ends its block
        const bool endsEmpty = at == size && pendingFeed == size - 1;  // the caret's line after a final LF
        if (pendingFeed >= 0 && at - blockStart <= joinedBlockLength && !endsEmpty)
            positions.push_back(pendingFeed);
        else if (pendingFeed >= 0)
            blockStart = pendingFeed + 1;
        const bool feed = at < size && unit == lineFeed;
        pendingFeed = feed ? at : -1;
        if (!feed)
            blockStart = at + 1;
    }
    return positions;
}

ExactText::LineJoins ExactText::lineJoinsIn(qsizetype from, qsizetype to) const
{
    const auto first = std::lower_bound(lineJoins_.cbegin(), lineJoins_.cend(), from);
    const auto last = std::lower_bound(first, lineJoins_.cend(), to);
    return {std::span<const qsizetype>(lineJoins_).subspan(size_t(first - lineJoins_.cbegin()), size_t(last - first)),
            from};
}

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

qsizetype ExactText::softBreaksUpTo(qsizetype position) const
{
    return std::upper_bound(softBreaks_.cbegin(), softBreaks_.cend(), position) - softBreaks_.cbegin();
}

qsizetype ExactText::toWidget(qsizetype position) const
{
    // Every CRLF whose LF lies before the position is one unit shorter in the widget.
    const auto before = std::lower_bound(joinedBreaks_.cbegin(), joinedBreaks_.cend(), position - 1);
    return position - (before - joinedBreaks_.cbegin()) + softBreaksUpTo(position);
}

qsizetype ExactText::toExact(qsizetype widgetPosition) const
{
    if (softBreaks_.empty()) {
        // The k-th joined CRLF sits at widget position (its exact position - k): count
        // those before the widget position.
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
    // toWidget() never falls as the position grows: the last position it takes to the
    // widget position or before, or the one after that when the widget position is a
    // soft break, which the exact text does not hold.
    qsizetype low = 0;
    qsizetype high = text_.size();
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (toWidget(middle) <= widgetPosition)
            low = middle;
        else
            high = middle - 1;
    }
    return toWidget(low) < widgetPosition && low < text_.size() ? low + 1 : low;
}

bool ExactText::isSoftBreakAt(qsizetype widgetPosition) const
{
    const qsizetype position = toExact(widgetPosition);
    return std::binary_search(softBreaks_.cbegin(), softBreaks_.cend(), position) &&
           toWidget(position) - 1 == widgetPosition;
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

void ExactText::replace(qsizetype widgetFrom, qsizetype widgetTo, const QString& text, Breaks breaks)
{
    const qsizetype from = toExact(widgetFrom);
    const qsizetype to = toExact(widgetTo);
    const qsizetype delta = text.size() - (to - from);
    const bool joins = breaks == Breaks::Joined;
    replaceSoftBreaks({widgetFrom, widgetTo - widgetFrom}, {from, to - from}, delta,
                      joins ? softBreakPositions(text, from) : std::vector<qsizetype>());
    const auto first = std::lower_bound(joinedBreaks_.begin(), joinedBreaks_.end(), from);
    const auto last = std::lower_bound(first, joinedBreaks_.end(), to);
    for (auto it = last; it != joinedBreaks_.end(); ++it)
        *it += delta;
    const std::vector<qsizetype> added = crlfPositions(text, from);
    const auto at = joinedBreaks_.erase(first, last);
    joinedBreaks_.insert(at, added.cbegin(), added.cend());
    // A joined LF replaced goes; the text put in has a block for each line.
    const auto firstJoin = std::lower_bound(lineJoins_.begin(), lineJoins_.end(), from);
    const auto lastJoin = std::lower_bound(firstJoin, lineJoins_.end(), to);
    for (auto it = lastJoin; it != lineJoins_.end(); ++it)
        *it += delta;
    lineJoins_.erase(firstJoin, lastJoin);
    replaceUnits(from, to, text);
}

std::vector<qsizetype> ExactText::separateJoinedLines(qsizetype widgetFrom, qsizetype widgetTo)
{
    const auto first = std::lower_bound(lineJoins_.begin(), lineJoins_.end(), toExact(widgetFrom));
    const auto last = std::lower_bound(first, lineJoins_.end(), toExact(widgetTo));
    std::vector<qsizetype> separators;
    separators.reserve(size_t(last - first));
    for (auto it = first; it != last; ++it)
        separators.push_back(toWidget(*it));
    lineJoins_.erase(first, last);
    return separators;
}

// A text shared with a copy (the side file's writer holds one while it writes), or one
// that outgrows its room, is built afresh in one pass into room of its own, rather than
// copied whole and then moved apart.
void ExactText::replaceUnits(qsizetype from, qsizetype to, const QString& text)
{
    keepForSnapshots(from, to, text.size());
    const qsizetype size = text_.size() + text.size() - (to - from);
    if (text_.isDetached() && size <= text_.capacity()) {
        text_.replace(from, to - from, text);
        return;
    }
    const QStringView old(text_);
    QString rebuilt = ns::LargeBlocks::textWithRoomFor(withRoomToGrow(size));
    rebuilt.append(old.first(from));
    rebuilt.append(text);
    rebuilt.append(old.sliced(to));
    text_ = std::move(rebuilt);
}

void ExactText::reserveForEditing()
{
    if (text_.isEmpty() || (text_.isDetached() && text_.capacity() > text_.size()))
        return;
    QString own = ns::LargeBlocks::textWithRoomFor(withRoomToGrow(text_.size()));
    own.append(QStringView(text_));
    text_ = std::move(own);
}

// Soft breaks inside the replaced widget range go; one at its end edge moves with the
// text after it; one at its start edge stays before the new text.
void ExactText::replaceSoftBreaks(const ns::Range& widgetRange, const ns::Range& range, qsizetype delta,
                                  const std::vector<qsizetype>& added)
{
    std::vector<qsizetype> kept;
    kept.reserve(softBreaks_.size() + added.size());
    auto it = softBreaks_.cbegin();
    for (; it != softBreaks_.cend(); ++it) {
        const bool before = *it < range.location || (*it <= range.end() && toWidget(*it) - 1 < widgetRange.location);
        if (!before)
            break;
        kept.push_back(*it);
    }
    kept.insert(kept.end(), added.cbegin(), added.cend());
    for (; it != softBreaks_.cend(); ++it) {
        if (toWidget(*it) - 1 >= widgetRange.end())
            kept.push_back(*it + delta);
    }
    softBreaks_ = std::move(kept);
}

// The soft breaks are indices into the text, sorted; one may stand at its end. A form
// that changes nothing of a whole string is that string, shared rather than copied.
template <typename IsJoined>
QString ExactText::formOf(QStringView text, IsJoined isJoined, const std::vector<qsizetype>& softBreaks,
                          LineJoins joins, const QString* whole)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype index = firstChangedUnit(units, 0, size);
    if (index == size && softBreaks.empty() && joins.positions.empty())
        return whole ? *whole : text.toString();
    auto soft = softBreaks.cbegin();
    index = qMin(index, soft == softBreaks.cend() ? size : *soft);
    auto join = joins.positions.begin();
    if (join != joins.positions.end())
        index = qMin(index, *join - joins.offset);
    QString form(size + qsizetype(softBreaks.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(form.data());
    std::copy(units, units + index, out);
    qsizetype written = index;
    while (index <= size) {
        if (soft != softBreaks.cend() && *soft == index) {
            out[written++] = lineFeed;
            ++soft;
        }
        if (index == size)
            break;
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
        } else if (join != joins.positions.end() && *join - joins.offset == index) {
            out[written++] = lineSeparator;
            ++join;
            ++index;
        } else if (isDocumentStructure(unit) || QChar::isSurrogate(unit)) {
            out[written++] = replacementCharacter;
            ++index;
        } else {
            // The units up to the next change stand as they are: copied in one go.
            qsizetype bound = size;
            if (soft != softBreaks.cend())
                bound = qMin(bound, *soft);
            if (join != joins.positions.end())
                bound = qMin(bound, *join - joins.offset);
            const qsizetype next = firstChangedUnit(units, index + 1, bound);
            std::copy(units + index, units + next, out + written);
            written += next - index;
            index = next;
        }
    }
    form.truncate(written);
    return form;
}

QString ExactText::widgetForm(const QString& text)
{
    return formOf(text, [](qsizetype) { return true; }, softBreakPositions(text, 0), LineJoins(), &text);
}

QString ExactText::widgetForm(qsizetype widgetFrom, qsizetype widgetTo) const
{
    const qsizetype from = toExact(widgetFrom);
    const qsizetype to = toExact(widgetTo);
    std::vector<qsizetype> softBreaks;
    for (auto it = std::lower_bound(softBreaks_.cbegin(), softBreaks_.cend(), from);
         it != softBreaks_.cend() && *it <= to; ++it) {
        const qsizetype separator = toWidget(*it) - 1;
        if (separator >= widgetFrom && separator < widgetTo)
            softBreaks.push_back(*it - from);
    }
    const auto joined = std::lower_bound(joinedBreaks_.cbegin(), joinedBreaks_.cend(), from);
    const auto isJoined = [this, joined, from](qsizetype index) {
        return std::binary_search(joined, joinedBreaks_.cend(), from + index);
    };
    const bool isWhole = from == 0 && to == text_.size();
    return formOf(QStringView(text_).sliced(from, to - from), isJoined, softBreaks, lineJoinsIn(from, to),
                  isWhole ? &text_ : nullptr);
}

QString ExactText::fromWidget(const QString& widgetText)
{
    QString text = widgetText;
    text.replace(QChar(paragraphSeparator), QChar(lineFeed));
    return text;
}

} // namespace ui
