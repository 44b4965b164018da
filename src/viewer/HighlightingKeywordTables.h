#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

// The words the highlighter colours for each language, list by list in the order they
// are applied: a later list wins where two colour the same word.
class HighlightingKeywordTables {
public:
    struct KeywordList {
        QStringList words;
        QColor color;
    };

    HighlightingKeywordTables() = delete;

    static const QList<KeywordList>& objectiveC();
    static const QList<KeywordList>& java();
    static const QList<KeywordList>& cHeader();
    static const QList<KeywordList>& c();

private:
    static QColor rgb(int red, int green, int blue);
    static QStringList words(std::initializer_list<const char*> list);
    static QStringList numericTypes();
    static QStringList geometryTypes();
    static QStringList headerDirectives();
};
