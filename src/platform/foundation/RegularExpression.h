#pragma once

#include "platform/foundation/Range.h"

#include <QList>
#include <QString>

#include <memory>

struct URegularExpression;

namespace ns {

// A pattern of ICU's regular-expression rules, run by ICU itself, so that the app's
// patterns match exactly as they were written for. One expression is used by one
// thread at a time.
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

    // An invalid expression (isValid() false, no matches) when the pattern does not compile.
    explicit RegularExpression(const QString& pattern, int options = NoOptions);
    ~RegularExpression();
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    bool isValid() const { return expression_ != nullptr; }
    QString pattern() const { return pattern_; }

    // The matches one after the other from the start, each search going on from the
    // end of the match before (an empty match steps one place on), at most `limit` of
    // them when it is not negative. A search that exceeds ICU's limits ends the list there.
    QList<Match> matchesInString(const QString& text, qsizetype limit = -1) const;

private:
    struct Closer {
        void operator()(URegularExpression* expression) const;
    };

    QString pattern_;
    std::unique_ptr<URegularExpression, Closer> expression_;
};

} // namespace ns
