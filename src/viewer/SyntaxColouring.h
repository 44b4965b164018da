#pragma once

#include "viewer/HighlightingCanvas.h"
#include "viewer/HighlightingKeywordTables.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

// How program text is coloured by its syntax type, worked out from the text alone:
// keywords from fixed lists, string literals, comments and angle-bracket spans, or the
// elements, tag names and text of a web page. The answer is the coloured runs, in order
// and apart; units in no run keep the text's own colour. Safe on any thread.
class SyntaxColouring {
public:
    enum Type : qint32 { NoSyntax = 0, ObjectiveC = 1, Java = 2, Html = 3, CHeader = 4, C = 5 };
    using Run = HighlightingCanvas::Run;
    using KeywordLists = QList<HighlightingKeywordTables::KeywordList>;

    // A type that colours something: the files it is for, by the last "."-separated
    // component of the path (exact case), and the keyword lists its text takes before
    // the common rules; a web page takes none, its elements are coloured instead.
    struct SyntaxType {
        Type type;
        QStringList extensions;
        const KeywordLists* keywordLists;
    };

    static inline const QColor stringColor = QColor(203, 46, 31);
    static inline const QColor commentColor = QColor(0, 100, 0);
    static inline const QColor angleBracketColor = QColor(203, 46, 31);
    static inline const QColor htmlElementColor = QColor(65, 105, 225);
    static inline const QColor htmlTagNameColor = QColor(160, 82, 45);
    static inline const QColor htmlTextColor = QColor(0, 0, 0);

    SyntaxColouring() = delete;

    // The longest text that is coloured, in UTF-16 units: its colours, as they are
    // worked out and then laid into the text view, hold many times the text itself, so
    // a longer text shows plain.
    static constexpr qsizetype longestColouredText = qsizetype(1) << 20;

    // Everything a text of the type takes; a type without rules, or a text longer than
    // longestColouredText, gives no run. Once the stop is asked for, between its passes,
    // it gives up and answers no run.
    static QList<Run> colouredRuns(const QString& text, qint32 type, std::stop_token stop = {});

    // The pieces: every whole-word match of each listed word, without the characters the
    // match takes around the word (except at the ends of the text); a web page's
    // elements and tag names; the text between a '>' and the next '<'.
    static QList<Run> keywordRuns(const KeywordLists& lists, const QString& text);
    static QList<Run> htmlElementRuns(const QStringList& elements, const QString& text);
    static QList<Run> htmlTextRuns(const QColor& color, const QString& text);
    static QStringList htmlElements();
    // Every type that colours something, in the order of their numbers: the one table
    // that the viewer, the text view and the samples read.
    static const QList<SyntaxType>& syntaxTypes();
    // The type of files whose path ends in ".<extension>"; nothing for any other.
    static std::optional<Type> typeForExtension(const QString& extension);
    // The keyword lists of the type; null for a type without them.
    static const KeywordLists* keywordListsForType(qint32 type);

private:
    static void paintKeywords(const KeywordLists& lists, const QString& text, HighlightingCanvas& canvas,
                              const std::stop_token& stop = {});
    static void paintCommonRules(const QString& text, HighlightingCanvas& canvas, const std::stop_token& stop);
    static void paintHtmlElement(const QString& element, const QString& text, HighlightingCanvas& canvas);
    static void paintHtmlText(const QColor& color, const QString& text, HighlightingCanvas& canvas);
};
