#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextView.h"
#include "viewer/SyntaxColouring.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

// A read-only text view that shows a text in one font and colour and colours program
// text by its syntax type, with the runs SyntaxColouring works out. Each text is
// coloured once, when it is given. Main thread only.
class CUITextViewHighlighting : public ui::TextView {
    Q_OBJECT
public:
    // The syntax types are the colouring's, named here as the view's own.
    using EditFileType = SyntaxColouring::Type;
    using enum SyntaxColouring::Type;

    static inline const QColor stringColor = SyntaxColouring::stringColor;
    static inline const QColor commentColor = SyntaxColouring::commentColor;
    static inline const QColor angleBracketColor = SyntaxColouring::angleBracketColor;
    static inline const QColor htmlElementColor = SyntaxColouring::htmlElementColor;
    static inline const QColor htmlTagNameColor = SyntaxColouring::htmlTagNameColor;
    static inline const QColor htmlTextColor = SyntaxColouring::htmlTextColor;
    static constexpr qreal defaultFontSize = 14;

    explicit CUITextViewHighlighting(const QRectF& frame = QRectF());

    bool isSearchResult() const { return isSearchResult_; }
    void setIsSearchResult(bool isSearchResult) { isSearchResult_ = isSearchResult; }
    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text) { searchText_ = text; }
    qint32 editFileType() const { return editFileType_; }
    void setEditFileType(qint32 type) { editFileType_ = type; }
    // Also stores the font's size in pFontSize.
    std::optional<QFont> pFont() const { return pFont_; }
    void setPFont(const std::optional<QFont>& font);
    double pFontSize() const { return pFontSize_; }
    std::optional<QColor> pColor() const { return pColor_; }
    void setPColor(const std::optional<QColor>& color) { pColor_ = color; }
    QString pString_source() const { return pString_source_; }
    // Keeps the text and shows it coloured; a null or empty text clears the view.
    void setPString_source(const QString& text);

    // What a text is shown in, read from the view; a view without a font or a colour
    // takes its defaults now, as a text given to it would.
    struct Look {
        std::optional<QFont> font;
        std::optional<QColor> color;
        qint32 editFileType = NoSyntax;
        bool isSearchResult = false;
    };
    Look lookForSource();
    // A text coloured and mapped as the view takes it, made beforehand on any thread.
    struct Source {
        QString text;
        ui::AttributedString coloured;
        ui::ExactText exact;
    };
    // Nothing once the stop is asked for; it is looked at between the steps.
    static std::optional<Source> prepareSource(const QString& text, const Look& look, std::stop_token stop = {});
    // As setPString_source() with the source's text.
    void setPString_source(Source source);
    bool draw() const { return draw_; }
    void setDraw(bool draw) { draw_ = draw; }

    // Colours the string in place by the view's syntax type.
    void highlightingText(ui::AttributedString& text) const;

    // Every whole-word match of each word, in order, without the characters the match
    // takes around the word (except at the ends of the text).
    static void setKeywordsArray(const QStringList& words, const QColor& color, ui::AttributedString& text);
    static void objectCHighlight(ui::AttributedString& text);
    static void javaHighlight(ui::AttributedString& text);
    static void hHighlight(ui::AttributedString& text);
    static void cHighlight(ui::AttributedString& text);
    static void htmlHighlight(ui::AttributedString& text);
    static void setHtmlKeyWordsArray(const QStringList& elements, ui::AttributedString& text);
    static void setHtmlKeyword(ui::AttributedString& text, const QString& element);
    static void setHtmlNormalWordColor(const QColor& color, ui::AttributedString& text);

    static QStringList htmlElements();

private:
    static void colour(ui::AttributedString& text, qint32 editFileType, bool isSearchResult, std::stop_token stop);
    static void applyRuns(const QList<SyntaxColouring::Run>& runs, ui::AttributedString& text);

    bool isSearchResult_ = false;
    QString searchText_;
    qint32 editFileType_ = NoSyntax;
    std::optional<QFont> pFont_;
    double pFontSize_ = 0;
    std::optional<QColor> pColor_;
    QString pString_source_;
    bool draw_ = false;
};
