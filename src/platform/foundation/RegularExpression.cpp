/*
 * Compiles a pattern with ICU's C regular-expression API and runs searches with it, turning ICU's
 * group offsets into ranges. The constructor maps the option bits to ICU flags and keeps the
 * compiled expression only when compiling succeeds. A search attaches a step callback and a stack
 * limit, points the expression at the caller's UTF-16 text, collects the matches, and then
 * detaches the text and the callback. Because the callback and the text are set on the one stored
 * expression, two searches on it must not overlap.
 */
#include "platform/foundation/RegularExpression.h"

#include "platform/foundation/Log.h"

#include <unicode/uregex.h>

namespace ns {

namespace {

// Each option bit maps to one ICU flag, and bits other than these three are ignored: options 5
// gives case-insensitive plus multi-line matching.
uint32_t icuFlags(int options)
{
    uint32_t flags = 0;
    if (options & RegularExpression::CaseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options & RegularExpression::DotMatchesLineSeparators)
        flags |= UREGEX_DOTALL;
    if (options & RegularExpression::AnchorsMatchLines)
        flags |= UREGEX_MULTILINE;
    return flags;
}

// A QString already holds UTF-16, the same unit as ICU's UChar, so its buffer is passed
// unconverted; the pointer is good only while the string lives unchanged.
const UChar* utf16(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

// Start and end share the caller's status, so a failure here also ends the caller's loops. A
// failure, or a start of -1 for a group that took no part, gives {-1, 0}; otherwise start 4 and
// end 9 give {4, 5}.
Range groupRange(URegularExpression* expression, int32_t group, UErrorCode& status)
{
    const int32_t start = uregex_start(expression, group, &status);
    const int32_t end = uregex_end(expression, group, &status);
    if (U_FAILURE(status) || start < 0)
        return {-1, 0};
    return {start, end - start};
}

// Counts the steps of one search, over all its matches, and stops it past the limit or
// once it is cancelled.
struct StepBudget {
    int steps = 0;
    const std::atomic<bool>* cancelled = nullptr;

    // ICU calls this from time to time while matching, and a false return makes it stop the match
    // with a failing status. The count lives as long as the budget, so it spans every match of one
    // search: with a limit of 5000, the 5001st call stops it.
    static UBool nextStep(const void* context, int32_t)
    {
        // The context is the budget local to search(), handed over as a const pointer, so the
        // const is cast away to count into it.
        auto* budget = static_cast<StepBudget*>(const_cast<void*>(context));
        ++budget->steps;
        const bool cancelled = budget->cancelled && budget->cancelled->load();
        return budget->steps <= RegularExpression::stepLimit && !cancelled;
    }
};

} // namespace

void RegularExpression::Closer::operator()(URegularExpression* expression) const
{
    uregex_close(expression);
}

RegularExpression::RegularExpression(const QString& pattern, int options) : pattern_(pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    URegularExpression* compiled =
        uregex_open(utf16(pattern), int32_t(pattern.size()), icuFlags(options), &where, &status);
    if (U_FAILURE(status)) {
        // The pattern is the user's own text: only its length goes to the log.
        NSLOG(QStringLiteral("a pattern of %1 units does not compile: %2 at offset %3")
                  .arg(pattern.size())
                  .arg(QString::fromLatin1(u_errorName(status)))
                  .arg(where.offset));
        // The failed result is released and expression_ stays null, so isValid() is false and
        // every search returns nothing.
        uregex_close(compiled);
        return;
    }
    expression_.reset(compiled);
}

RegularExpression::~RegularExpression() = default;

RegularExpression::Search RegularExpression::search(const QString& text, qsizetype limit,
                                                    const std::atomic<bool>* cancelled) const
{
    Search found;
    QList<Match>& matches = found.matches;
    // An invalid expression, or a text longer than ICU's 32-bit lengths allow, gives no matches
    // with stopped still false.
    if (!expression_ || text.size() > INT32_MAX)
        return found;
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* expression = expression_.get();
    StepBudget budget{0, cancelled};
    // The three setters chain one status; once a call fails, the ICU calls after it return at
    // once, and the loop condition below never runs a search.
    uregex_setMatchCallback(expression, &StepBudget::nextStep, &budget, &status);
    uregex_setStackLimit(expression, stackLimitBytes, &status);
    uregex_setText(expression, utf16(text), int32_t(text.size()), &status);
    const int32_t groups = uregex_groupCount(expression, &status);
    // A negative limit means no limit and a limit of 0 returns nothing. The loop also ends when
    // findNext finds no more, or when the status fails through the step callback or the stack
    // limit.
    while ((limit < 0 || matches.size() < limit) && U_SUCCESS(status) && uregex_findNext(expression, &status)) {
        Match match;
        // Groups run from 0 to the group count inclusive, so a pattern with two capture groups
        // gives three ranges.
        for (int32_t group = 0; group <= groups && U_SUCCESS(status); ++group)
            match.groups.append(groupRange(expression, group, status));
        match.range = match.groups.first();
        matches.append(match);
    }
    // Only a failing status counts as stopped; ending at `limit` matches does not.
    found.stopped = U_FAILURE(status);
    if (U_FAILURE(status))
        NSLOG(QStringLiteral("a search for a pattern of %1 units stopped: %2")
                  .arg(pattern_.size())
                  .arg(QString::fromLatin1(u_errorName(status))));
    // The text belongs to the caller; the expression must not keep it.
    status = U_ZERO_ERROR;
    // Status is reset first, so this cleanup runs even after a failed search; the empty text
    // leaves no pointer into the caller's string, and clearing the callback leaves none to
    // `budget`, which ends with this call.
    uregex_setText(expression, u"", 0, &status);
    uregex_setMatchCallback(expression, nullptr, nullptr, &status);
    return found;
}

} // namespace ns
