#pragma once

#include "encoding/LanguageTables.h"

#include <QChar>
#include <QLatin1StringView>
#include <QHash>
#include <QSet>

// How the words of one language are written: its letters, the foreign letters its texts
// also use, and the pairs of letters its words hold (a blank standing for a word's
// edge). Built once from LanguageTables; read by any thread.
class LanguageModel {
public:
    // The model of an ICU locale code; null for a language without one.
    static const LanguageModel* named(QLatin1StringView code);

    QLatin1StringView code() const { return code_; }
    // The script most of its letters are in.
    QChar::Script script() const { return script_; }
    // Written in thousands of signs (Chinese, Japanese, Korean) rather than an alphabet:
    // a sign's pairs say little there, its being a common one says much.
    bool isIdeographic() const { return ideographic_; }

    // Case-insensitive.
    bool hasLetter(QChar letter) const { return letters_.contains(fold(letter)); }
    bool hasForeignLetter(QChar letter) const { return foreignLetters_.contains(fold(letter)); }
    // How common the pair is in the language's words, from 0 (never seen) to 1; `first`
    // or `second` may be a blank for a word's edge. Case-insensitive.
    double pair(QChar first, QChar second) const { return pairs_.value(key(fold(first), fold(second)), 0) / 9.0; }

    static constexpr char16_t wordEdge = u' ';

    // Small letters, and the cedilla forms of s and t as the comma forms: writers of one
    // language use either.
    static char16_t fold(QChar letter);

    explicit LanguageModel(const LanguageTables::Table& table);

private:

    static quint32 key(char16_t first, char16_t second) { return quint32(first) << 16 | second; }

    QLatin1StringView code_;
    QChar::Script script_ = QChar::Script_Unknown;
    bool ideographic_ = false;
    QSet<char16_t> letters_;
    QSet<char16_t> foreignLetters_;
    QHash<quint32, quint8> pairs_;
};
