#pragma once

#include "encoding/LanguageModel.h"

#include <QList>
#include <QString>

// How well a decoded sample reads as a language: its words are judged letter by letter
// against the language's letters and letter pairs, and its signs by what stands beside
// them. A word that mixes scripts, or falls from a small letter to a capital, reads as
// no language.
class SampleReading {
public:
    struct Score {
        // How many of the characters beyond ASCII read as the language's: its own
        // letters beside the letters it pairs them with, signs where text puts them.
        double wellRead = 0;
        qsizetype beyondAscii = 0;
        // How common the letter pairs of the words in the language's script are in its
        // words, on average, from 0 to 1.
        double pairs = 0;

        // The share of the characters beyond ASCII that read well (1 without any).
        double signs() const { return beyondAscii == 0 ? 1.0 : wellRead / double(beyondAscii); }
        // Both shares at once, from 0 to 1.
        double overall() const { return signs() * pairs; }
    };

    // The sample read as the language; the sample is best in composed form (NFC).
    static Score as(const QString& text, const LanguageModel& language);
    // The best of its readings as any of the languages; nothing read for none.
    static Score best(const QString& text, const QList<const LanguageModel*>& languages);

    // The share of the characters beyond ASCII that could be text at all: no control,
    // unassigned or private character, no word that mixes scripts or cases; none where
    // most Latin letters carry accents. Cheap, to leave out at once the readings that
    // are no text.
    static double plausibleShare(const QString& text);
};
