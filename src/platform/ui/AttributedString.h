#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace ui {

// A text with attributes over ranges of it: a foreground colour, a font, an underline
// style (0 none, 1 single) and a paragraph style, each set or absent for every unit. Setting an attribute over a range replaces it there, so a later
// colouring wins over an earlier one. The attributes are kept as runs (a run starts where
// they change), so colouring a range costs a search and the runs it meets, not a pass
// over the text. Ranges are in UTF-16 units; a range reaching past the end is cut there.
class AttributedString {
public:
    struct Attributes {
        std::optional<QColor> foregroundColor;
        std::optional<QFont> font;
        std::optional<int> underlineStyle{};
        std::optional<ParagraphStyle> paragraphStyle{};

        friend bool operator==(const Attributes&, const Attributes&) = default;
    };

    struct Run {
        ns::Range range;
        Attributes attributes;

        friend bool operator==(const Run&, const Run&) = default;
    };

    struct ColorRun {
        ns::Range range;
        QColor color;
    };

    AttributedString() = default;
    explicit AttributedString(const QString& string);
    AttributedString(const QString& string, const Attributes& attributes);

    const QString& string() const { return string_; }
    qsizetype length() const { return string_.size(); }

    void setForegroundColor(const QColor& color, ns::Range range);
    void removeForegroundColor(ns::Range range);
    // Many ranges coloured in one pass over the runs, for a colouring of a whole text. The
    // ranges come in order; the part of one that reaches back over the one before is cut.
    void setForegroundColors(const QList<ColorRun>& colored);
    void setFont(const QFont& font, ns::Range range);
    void removeFont(ns::Range range);
    void setUnderlineStyle(int style, ns::Range range);
    void setParagraphStyle(const ParagraphStyle& style, ns::Range range);

    // The attributes of the unit at the index; the run they hold over, when asked.
    Attributes attributesAt(qsizetype index, ns::Range* effectiveRange = nullptr) const;
    // The runs in order, covering the whole string; adjacent runs differ.
    QList<Run> runs() const;

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

private:
    template <typename Change>
    void change(ns::Range range, Change change);
    void splitAt(qsizetype position);
    void mergeAround(qsizetype from, qsizetype to);
    qsizetype runEnd(QMap<qsizetype, Attributes>::const_iterator run) const;

    QString string_;
    QMap<qsizetype, Attributes> runs_;  // start of each run -> its attributes
};

} // namespace ui
