#pragma once

#include "platform/foundation/Range.h"
#include "platform/foundation/RegularExpression.h"

#include <QList>
#include <QString>

#include <optional>

// The editor's look-ups in its exact text. Finding is literal and ignores case, comparing
// the text as it stands, so that a range found is always a range of that text (no
// upper-cased copy whose length differs after "ß"). Counting and replacing all take the
// search text as a regular expression of ICU's rules that ignores case. Ranges are in
// UTF-16 units; a length of 0 means not found.
class TextSearch {
public:
    enum Option { Forwards = 0, Backwards = 4 };

    struct Matches {
        QList<ns::Range> ranges;
        // The expression went past its limits: the ranges are no answer.
        bool tooLong = false;
    };
    struct Replaced {
        // Nothing when the pattern is not a valid expression or went past its limits.
        std::optional<QString> text;
        bool tooLong = false;
    };

    // The first (Forwards) or the last (Backwards) occurrence of the key in the source.
    static ns::Range searchText(const QString& key, QStringView source, Option option);
    // The first occurrence starting at or after `from`.
    static ns::Range findNext(const QString& key, const QString& text, qsizetype from);
    // The last occurrence that ends at or before `before`.
    static ns::Range findPrevious(const QString& key, const QString& text, qsizetype before);

    // The pattern's matches in the text, at most `limit` (all when negative); none when
    // the pattern is not a valid expression. A search that is cancelled counts as too long.
    static Matches matchRanges(const QString& pattern, const QString& text, qsizetype limit = -1,
                               const std::atomic<bool>* cancelled = nullptr);

    // Every match replaced by the template expanded for it.
    static Replaced replaceAll(const QString& pattern, const QString& text, const QString& replacement,
                               const std::atomic<bool>* cancelled = nullptr);

    // The template for one match: "$" and a group number inserts that group (digits are
    // taken while they still name a group; a group that took no part or does not exist
    // inserts nothing), a backslash takes the next character as it is, and a "$" without
    // a digit stands for itself.
    static QString expandTemplate(const QString& replacement, const QString& text,
                                  const ns::RegularExpression::Match& match);
};
