#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextAlignment.h"

#include <QColor>
#include <QFont>
#include <QString>

// What the app adds to its attributed strings: colours, fonts with their paragraph
// style, underlines, bold and alignment over the whole string or a range. Ranges are cut
// to the string.
class MutableAttributedStringAdditions {
public:
    MutableAttributedStringAdditions() = delete;

    // Replaces the foreground colour.
    static void setTextColor(ui::AttributedString& text, const QColor& color, ns::Range range);
    static void setTextColor(ui::AttributedString& text, const QColor& color);

    // The font, the text colour and the paragraph style of a text laid out with that
    // font; the font's own line height.
    static void setFont(ui::AttributedString& text, const QFont& font);
    static void setFont(ui::AttributedString& text, const QFont& font, ns::Range range);
    // The same for the font of that name; nothing when there is no such font.
    static void setFontName(ui::AttributedString& text, const QString& name, qreal size, qreal lineHeight);
    static void setFontName(ui::AttributedString& text, const QString& name, qreal size, ns::Range range,
                            qreal lineHeight);
    // Replaces the font by one of the family with the traits; nothing when there is none.
    static void setFontFamily(ui::AttributedString& text, const QString& family, qreal size, bool bold, bool italic,
                              ns::Range range);

    static void setTextIsUnderlined(ui::AttributedString& text, bool underlined);
    static void setTextIsUnderlined(ui::AttributedString& text, bool underlined, ns::Range range);
    static void setTextUnderlineStyle(ui::AttributedString& text, int style, ns::Range range);

    // Each font run that meets the range turns bold (or not) over the part inside it.
    static void setTextBold(ui::AttributedString& text, bool bold, ns::Range range);

    // A paragraph style of just the alignment and the line breaking.
    static void setTextAlignment(ui::AttributedString& text, ui::TextAlignment alignment,
                                 ui::ParagraphStyle::LineBreakMode lineBreakMode);
    static void setTextAlignment(ui::AttributedString& text, ui::TextAlignment alignment,
                                 ui::ParagraphStyle::LineBreakMode lineBreakMode, ns::Range range);

    static QColor userEditTextColor();

    // The paragraph style that goes with a font of that line height.
    static ui::ParagraphStyle paragraphStyleForLineHeight(qreal lineHeight);

    static constexpr qreal defaultTabInterval = 67.4;
    static constexpr qreal indent = 8;

private:
    static ns::Range whole(const ui::AttributedString& text);
    static void addFontAttributes(ui::AttributedString& text, const QFont& font, ns::Range range, qreal lineHeight);
};
