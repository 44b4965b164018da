#pragma once

#include "platform/foundation/Range.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>

struct URegularExpression;

namespace ns {

// A pattern of ICU's regular-expression rules, run by ICU itself, so that the app's
// patterns match exactly as they were written for. Every search runs under limits: a
// number of ICU's match steps (each some thousands of the engine's operations) for all
// its matches together, and the size of the engine's backtracking stack, so that a
// pattern that backtracks without end stops instead of freezing its thread. One
// expression is used by one thread at a time.
class RegularExpression {
public:
    enum Option {
        NoOptions = 0,
        CaseInsensitive = 1,
        DotMatchesLineSeparators = 2,
        AnchorsMatchLines = 4,
    };

    struct Match {
        Range range;
        // Every capture group, group 0 first; a group that took no part is {-1, 0}.
        QList<Range> groups;
    };

    struct Search {
        QList<Match> matches;
        // The search went past a limit or was cancelled: the matches are only those
        // found before.
        bool stopped = false;
    };

    // Under a second of the engine's work on a desktop machine; a plain search of tens
    // of megabytes takes a small part of it.
    static constexpr int stepLimit = 5000;
    static constexpr int stackLimitBytes = 8 * 1024 * 1024;

    // An invalid expression (isValid() false, no matches) when the pattern does not compile.
    explicit RegularExpression(const QString& pattern, int options = NoOptions);
    ~RegularExpression();
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    bool isValid() const { return expression_ != nullptr; }
    QString pattern() const { return pattern_; }

    // The matches one after the other from the start, each search going on from the
    // end of the match before (an empty match steps one place on), at most `limit` of
    // them when it is not negative. A search past the limits, or one whose `cancelled`
    // turns true (checked at every step), stops there.
    Search search(const QString& text, qsizetype limit = -1, const std::atomic<bool>* cancelled = nullptr) const;
    QList<Match> matchesInString(const QString& text, qsizetype limit = -1) const { return search(text, limit).matches; }

private:
    struct Closer {
        void operator()(URegularExpression* expression) const;
    };

    QString pattern_;
    std::unique_ptr<URegularExpression, Closer> expression_;
};

} // namespace ns
