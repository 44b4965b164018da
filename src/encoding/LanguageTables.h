#pragma once

#include <cstddef>

// The letters and letter pairs of the languages that text in the code pages is written
// in, drawn from ICU's locale data by LanguageTableGenerator when the app is built.
class LanguageTables {
public:
    struct Table {
        const char* code;                // ICU's locale code
        const char16_t* letters;         // the language's own letters, small
        const char16_t* foreignLetters;  // letters its texts also use, for foreign words
        // Pairs of units seen in its words, each followed by a digit from 1 (rare) to 9
        // (common); a blank is a word's edge.
        const char16_t* pairs;
    };

    static const Table tables[];
    static const std::size_t tableCount;
};
