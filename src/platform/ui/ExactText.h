#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/TextSnapshot.h"

#include <QString>

#include <span>
#include <vector>

namespace ui {

// The text exactly as the app gave it or the user typed it, beside the form a Qt text
// document holds of it, and the map of positions between the two.
//
// Qt's document turns every line break into a block separator and reads characters of
// its own structure as structure. The widget form therefore has one unit for each line
// break (LF, CR, U+2029, and a CRLF given by the app as one break) and U+FFFD for the
// characters Qt would misread (its frame marks, the object mark, lone surrogates); every
// other unit stands as it is. A line longer than a few thousand units is also cut into
// blocks of the widget by soft breaks (a block separator with no unit in the exact text,
// after a space where one is near), since Qt lays out a whole block again on each
// keystroke. A CRLF kept as one unit and a soft break change the length, so the map is
// the sorted lists of both: a position is mapped by binary searches over them.
// Qt's cost is a block for each line, in time and memory: in a text as set, short lines
// ended by an LF share a block, joined by a line separator (U+2028) in the widget form in
// place of the LF, up to about a thousand units a block. A join keeps its unit, so it
// leaves positions alone; a line break typed, pasted or replaced later ends a block.
// A CRLF that the user's typing formed (Enter after a CR) is two units in the widget,
// as it was typed, until the text is set again.
class ExactText {
public:
    // How a replacement's CRLFs stand in the widget.
    enum class Breaks {
        Joined,  // each CRLF is one unit: text set or replaced by the app, pasted text
        Apart,   // text the widget itself took from typing: one unit a typed break, so
                 // only a CRLF inside it is one unit (a typed break made CRLF)
    };

    ExactText() = default;
    explicit ExactText(const QString& text);
    // A copy starts a history of its own; a move takes the snapshots' history along.
    ExactText(const ExactText& other);
    ExactText(ExactText&& other) noexcept;
    ExactText& operator=(const ExactText& other);
    ExactText& operator=(ExactText&& other) noexcept;
    ~ExactText();

    const QString& text() const { return text_; }
    // The text as it stands now, kept without a copy while the text is edited on.
    TextSnapshot snapshot() const;
    qsizetype length() const { return text_.size(); }
    qsizetype widgetLength() const
    {
        return text_.size() - qsizetype(joinedBreaks_.size()) + qsizetype(softBreaks_.size());
    }

    // A position of the exact text in the widget. A position between the CR and the LF
    // of a joined CRLF is taken to the end of that break; the position of a soft break
    // to the start of the block after it.
    qsizetype toWidget(qsizetype position) const;
    qsizetype toExact(qsizetype widgetPosition) const;
    // Whether the widget's unit at the position is a soft break.
    bool isSoftBreakAt(qsizetype widgetPosition) const;

    // The range to rewrite in the widget when [from, to) is replaced: widened over a CR
    // before it, an LF after it and the other half of a surrogate pair, so that no line
    // break or pair can form or split across its edges unseen.
    ns::Range editWindow(qsizetype from, qsizetype to) const;
    // Gives the text a buffer of its own with room to grow, so that the first keystrokes
    // neither copy a text it shares (with the file as read) nor move it to grow.
    void reserveForEditing();
    // Replaces what the widget holds in [widgetFrom, widgetTo), soft breaks included; a
    // joined replacement is cut by soft breaks as widgetForm() cuts it.
    void replace(qsizetype widgetFrom, qsizetype widgetTo, const QString& text, Breaks breaks);

    // The line feeds shown as line separators in [widgetFrom, widgetTo) end their blocks
    // from now on: their widget positions, where the widget must put block separators.
    std::vector<qsizetype> separateJoinedLines(qsizetype widgetFrom, qsizetype widgetTo);

    // The widget form of a text that replaces a part, its CRLFs joined, each line its own block.
    static QString widgetForm(const QString& text);
    // What the widget holds in [widgetFrom, widgetTo): CRLFs joined where the map joins
    // them, soft breaks and joined lines where it has them.
    QString widgetForm(qsizetype widgetFrom, qsizetype widgetTo) const;
    QString widgetForm() const { return widgetForm(0, widgetLength()); }
    // Units that the widget took from typing, as exact text: its block separators are
    // the LF a typed Enter inserts (a line separator stays: typing makes none).
    static QString fromWidget(const QString& widgetText);

private:
    // The line feeds among the units of `text` shown as line separators, from `offset` on.
    struct LineJoins {
        std::span<const qsizetype> positions;
        qsizetype offset = 0;
    };
    // `whole`: the string that `text` views all of, or null.
    template <typename IsJoined>
    static QString formOf(QStringView text, IsJoined isJoined, const std::vector<qsizetype>& softBreaks,
                          LineJoins joins, const QString* whole);
    LineJoins lineJoinsIn(qsizetype from, qsizetype to) const;
    static std::vector<qsizetype> lineJoinPositions(QStringView text);
    static std::vector<qsizetype> crlfPositions(const QString& text, qsizetype offset);
    static std::vector<qsizetype> softBreakPositions(QStringView text, qsizetype offset);
    static void addSoftBreaks(QStringView text, qsizetype offset, std::vector<qsizetype>& positions);
    qsizetype softBreaksUpTo(qsizetype position) const;
    void replaceUnits(qsizetype from, qsizetype to, const QString& text);
    void keepForSnapshots(qsizetype from, qsizetype to, qsizetype insertedLength);
    void letVersionGo();
    void replaceSoftBreaks(const ns::Range& widgetRange, const ns::Range& range, qsizetype delta,
                           const std::vector<qsizetype>& added);

    QString text_;
    // The newest version that snapshots were taken of, or null.
    mutable std::shared_ptr<TextSnapshot::Version> version_;
    std::vector<qsizetype> joinedBreaks_;  // the position of the CR of each joined CRLF
    std::vector<qsizetype> softBreaks_;    // the position of the unit after each soft break
    std::vector<qsizetype> lineJoins_;     // the position of each LF shown as a line separator
};

} // namespace ui
