/*
 * Stores the attributes as a map from each run's start to its attributes: a key at 0 whenever the
 * string is not empty, each run ending at the next key or at the string's end, and adjacent runs
 * differing. The single-attribute setters go through change, which splits at the range's ends,
 * edits the runs between and merges equal neighbours; setForegroundColors instead rebuilds the map
 * in one ordered walk.
 */
#include "platform/ui/AttributedString.h"

namespace ui {

AttributedString::AttributedString(const QString& string) : AttributedString(string, Attributes()) {}

AttributedString::AttributedString(const QString& string, const Attributes& attributes) : string_(string)
{
    // An empty string has no runs, and every range on it clamps to nothing.
    if (!string_.isEmpty())
        runs_.insert(0, attributes);
}

void AttributedString::setForegroundColor(const QColor& color, ns::Range range)
{
    change(range, [&color](Attributes& attributes) { attributes.foregroundColor = color; });
}

void AttributedString::removeForegroundColor(ns::Range range)
{
    change(range, [](Attributes& attributes) { attributes.foregroundColor.reset(); });
}

void AttributedString::setForegroundColors(const QList<ColorRun>& colored)
{
    if (colored.isEmpty())
        return;
    QMap<qsizetype, Attributes> rebuilt;
    auto old = runs_.cbegin();
    qsizetype position = 0;
    // Takes the old runs over [position, to), with the colour when one is given.
    const auto copyUpTo = [&](qsizetype to, const QColor* color) {
        // Each pass copies at most the rest of one old run, and skips inserting a run equal to the
        // last one copied, so neighbours stay distinct.
        while (position < to) {
            while (runEnd(old) <= position)
                ++old;
            Attributes attributes = old.value();
            if (color)
                attributes.foregroundColor = *color;
            if (rebuilt.isEmpty() || !(rebuilt.last() == attributes))
                rebuilt.insert(rebuilt.cend(), position, attributes);
            position = qMin(to, runEnd(old));
        }
    };
    for (const ColorRun& run : colored) {
        // Clamping from to position cuts any overlap with the previous range. Example: length 10,
        // one plain run, red over {2,3} gives runs at 0 plain, 2 red, 5 plain.
        const qsizetype from = qBound<qsizetype>(position, run.range.location, length());
        const qsizetype to = qBound<qsizetype>(from, run.range.location + qMax<qsizetype>(0, run.range.length), length());
        copyUpTo(from, nullptr);
        copyUpTo(to, &run.color);
    }
    copyUpTo(length(), nullptr);
    runs_ = std::move(rebuilt);
}

void AttributedString::setFont(const QFont& font, ns::Range range)
{
    change(range, [&font](Attributes& attributes) { attributes.font = font; });
}

void AttributedString::removeFont(ns::Range range)
{
    change(range, [](Attributes& attributes) { attributes.font.reset(); });
}

void AttributedString::setUnderlineStyle(int style, ns::Range range)
{
    change(range, [style](Attributes& attributes) { attributes.underlineStyle = style; });
}

void AttributedString::setParagraphStyle(const ParagraphStyle& style, ns::Range range)
{
    change(range, [&style](Attributes& attributes) { attributes.paragraphStyle = style; });
}

template <typename Change>
void AttributedString::change(ns::Range range, Change change)
{
    const qsizetype from = qBound<qsizetype>(0, range.location, length());
    // A negative length counts as zero, and to is never before from.
    const qsizetype to = qBound<qsizetype>(from, range.location + qMax<qsizetype>(0, range.length), length());
    if (from == to)
        return;
    // Example: length 10, one run A, a font over {3,4}: the splits give keys 0, 3 and 7, all A,
    // and then only the run at 3 changes.
    splitAt(from);
    splitAt(to);
    for (auto run = runs_.find(from); run != runs_.end() && run.key() < to; ++run)
        change(run.value());
    mergeAround(from, to);
}

void AttributedString::splitAt(qsizetype position)
{
    // 0 already starts a run and length is the end, so neither position splits anything.
    if (position <= 0 || position >= length())
        return;
    auto containing = std::prev(runs_.upperBound(position));
    if (containing.key() != position)
        runs_.insert(position, containing.value());
}

void AttributedString::mergeAround(qsizetype from, qsizetype to)
{
    // Starts one run before from, since the first changed run may now equal its predecessor, and
    // goes on through the run starting at to, which may equal the last changed one.
    auto run = runs_.find(from);
    if (run != runs_.begin())
        --run;
    auto previous = run++;
    while (run != runs_.end() && run.key() <= to) {
        if (run.value() == previous.value()) {
            // erase returns the next run while previous stays put, so a chain of equal runs
            // collapses into the first of them.
            run = runs_.erase(run);
        } else {
            previous = run;
            ++run;
        }
    }
}

qsizetype AttributedString::runEnd(QMap<qsizetype, Attributes>::const_iterator run) const
{
    const auto next = std::next(run);
    return next == runs_.cend() ? length() : next.key();
}

AttributedString::Attributes AttributedString::attributesAt(qsizetype index, ns::Range* effectiveRange) const
{
    // Outside the string there is no run: empty attributes and an empty range at the index.
    if (index < 0 || index >= length()) {
        if (effectiveRange)
            *effectiveRange = {index, 0};
        return {};
    }
    const auto run = std::prev(runs_.upperBound(index));
    if (effectiveRange)
        *effectiveRange = {run.key(), runEnd(run) - run.key()};
    return run.value();
}

QList<AttributedString::Run> AttributedString::runs() const
{
    QList<Run> list;
    list.reserve(runs_.size());
    for (auto run = runs_.cbegin(); run != runs_.cend(); ++run)
        list.append({{run.key(), runEnd(run) - run.key()}, run.value()});
    return list;
}

} // namespace ui
