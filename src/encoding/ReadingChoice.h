#pragma once

#include "platform/foundation/StringEncoding.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Chooses the code page of a sample that is not Unicode by how the sample reads in each
// page as the languages written in that page (SampleReading). The detector's answer is
// taken when it reads well and no page that shows other letters reads the sample
// clearly better, nor as well in a sample too short to tell them; else the page that
// reads best, when it reads well and clearly better than every page that shows other
// letters (of those that show the same, the most common). Nothing otherwise: the user is
// then asked.
class ReadingChoice {
public:
    // `answer` is the detector's (Invalid for none). A sample that is only the file's
    // start may end inside a character.
    static std::optional<ns::StringEncoding::Number> of(const QByteArray& sample, ns::StringEncoding::Number answer,
                                                        bool wholeText);

    // The pages a sample is read in, the most common first.
    static const QList<ns::StringEncoding::Number>& candidatePages();

    // A reading reads well from these shares on.
    static constexpr double wellReadSigns = 0.5;
    static constexpr double wellReadPairs = 0.55;
    // One reading beats another where it reads this share of the bytes they differ in
    // better, and half a byte at least.
    static constexpr double clearLead = 0.1;
    static constexpr double smallestLead = 0.5;
    // An even duel of readings that differ in fewer bytes tells nothing.
    static constexpr qsizetype fewestTellingBytes = 8;
};
