#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextView.h"
#include "viewer/HighlightingKeywordTables.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class HighlightingCanvas;

// A read-only text view that shows a text in one font and colour and colours program
// text by its syntax type: keywords from fixed lists, string literals, comments and
// angle-bracket spans. Each text is coloured once, when it is given. Main thread only.
class CUITextViewHighlighting : public ui::TextView {
    Q_OBJECT
public:
    enum EditFileType : qint32 { NoSyntax = 0, ObjectiveC = 1, Java = 2, Html = 3, CHeader = 4, C = 5 };

    static inline const QColor stringColor = QColor(203, 46, 31);
    static inline const QColor commentColor = QColor(0, 100, 0);
    static inline const QColor angleBracketColor = QColor(203, 46, 31);
    static inline const QColor htmlElementColor = QColor(65, 105, 225);
    static inline const QColor htmlTagNameColor = QColor(160, 82, 45);
    static inline const QColor htmlTextColor = QColor(0, 0, 0);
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
    using KeywordLists = QList<HighlightingKeywordTables::KeywordList>;

    static void applyKeywordLists(const KeywordLists& lists, const QString& text, HighlightingCanvas& canvas);
    static void applyKeywords(const KeywordLists& lists, ui::AttributedString& text);
    static void applyCommonRules(const QString& text, HighlightingCanvas& canvas);
    static const KeywordLists* keywordListsForType(qint32 type);

    bool isSearchResult_ = false;
    QString searchText_;
    qint32 editFileType_ = NoSyntax;
    std::optional<QFont> pFont_;
    double pFontSize_ = 0;
    std::optional<QColor> pColor_;
    QString pString_source_;
    bool draw_ = false;
};
