#pragma once

#include "platform/foundation/Range.h"

#include <QString>

#include <vector>

namespace ui {

// The text exactly as the app gave it or the user typed it, beside the form a Qt text
// document holds of it, and the map of positions between the two.
//
// Qt's document turns every line break into a block separator and reads characters of
// its own structure as structure. The widget form therefore has one unit for each line
// break (LF, CR, U+2029, and a CRLF given by the app as one break) and U+FFFD for the
// characters Qt would misread (its frame marks, the object mark, lone surrogates); every
// other unit stands as it is. Only a CRLF kept as one unit changes the length, so the
// map is the sorted list of those CRLFs: a position is mapped by a binary search over it.
// A CRLF that the user's typing formed (Enter after a CR) is two units in the widget,
// as it was typed, until the text is set again.
class ExactText {
public:
    // How a replacement's CRLFs stand in the widget.
    enum class Breaks {
        Joined,  // each CRLF is one unit: text set or replaced by the app, pasted text
        Apart,   // each unit stands alone: text the widget itself took from typing
    };

    ExactText() = default;
    explicit ExactText(const QString& text);

    const QString& text() const { return text_; }
    qsizetype length() const { return text_.size(); }
    qsizetype widgetLength() const { return text_.size() - qsizetype(joinedBreaks_.size()); }

    // A position of the exact text in the widget. A position between the CR and the LF
    // of a joined CRLF is taken to the end of that break.
    qsizetype toWidget(qsizetype position) const;
    qsizetype toExact(qsizetype widgetPosition) const;

    // The range to rewrite in the widget when [from, to) is replaced: widened over a CR
    // before it, an LF after it and the other half of a surrogate pair, so that no line
    // break or pair can form or split across its edges unseen.
    ns::Range editWindow(qsizetype from, qsizetype to) const;
    void replace(qsizetype from, qsizetype to, const QString& text, Breaks breaks);

    // The widget form of a whole text, its CRLFs joined.
    static QString widgetForm(const QString& text);
    // The form the widget holds of [from, to), its CRLFs joined where the map joins them.
    QString widgetForm(qsizetype from, qsizetype to) const;
    // Units that the widget took from typing, as exact text: its block separators are
    // the LF a typed Enter inserts.
    static QString fromWidget(const QString& widgetText);

private:
    template <typename IsJoined>
    static QString formOf(QStringView text, IsJoined isJoined);
    static std::vector<qsizetype> crlfPositions(const QString& text, qsizetype offset);

    QString text_;
    std::vector<qsizetype> joinedBreaks_;  // the position of the CR of each joined CRLF
};

} // namespace ui
