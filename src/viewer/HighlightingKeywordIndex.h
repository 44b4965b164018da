#pragma once

#include "platform/foundation/Range.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <stop_token>

// Finds where the keyword pattern "(\W|^)word(\W|$)" matches a text, one match after
// the other as ICU's regex finds them (each search going on from the end of the match
// before, so a non-word character between two words serves only the first), with ICU's
// meaning of a word character. A word of word characters, optionally led by '@' or '#',
// is looked up in an index made in one pass over the text; any other word is run as the
// pattern through ICU.
//
// A stop asked for while the index is made leaves it with fewer occurrences than the
// text holds; whoever asked drops what it finds.
class HighlightingKeywordIndex {
public:
    HighlightingKeywordIndex(const QString& text, const QStringList& words, const std::stop_token& stop = {});

    // The whole matches, the characters around the word included.
    QList<ns::Range> matchesOfWord(const QString& word) const;

    // ICU's \w: alphabetic, mark, decimal digit, connector punctuation, ZWNJ and ZWJ.
    static bool isWordCharacter(char32_t character);

private:
    struct Occurrence {
        qsizetype start;  // where the word begins
        qsizetype end;    // where it ends
    };
    struct IndexedWord {
        QString word;
        qsizetype prefixLength;
        QList<Occurrence> occurrences;
    };

    static bool isIndexable(const QString& word, qsizetype* prefixLength);
    void indexWordRuns(const std::stop_token& stop);
    void recordRun(qsizetype start, qsizetype end);
    qsizetype codePointLengthAt(qsizetype position) const;
    qsizetype codePointLengthBefore(qsizetype position) const;
    bool isWordAt(qsizetype position) const;
    QList<ns::Range> matchesOfIndexed(const IndexedWord& indexed) const;

    QString text_;
    QList<IndexedWord> indexed_;
    QHash<QStringView, QList<qsizetype>> wordsByBody_;  // body -> entries of indexed_
    // A run is looked up only when a body may start with its first unit and be as long.
    std::array<bool, 128> bodyStarts_{};
    qsizetype shortestBody_ = 0;
    qsizetype longestBody_ = 0;
};
