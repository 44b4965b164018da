/*
 * Adapts a search to the background job: the job's stop token becomes the flag the expression
 * reads, and the returned answer is run on hand-back.
 */
#include "editor/BackgroundSearch.h"

#include <stop_token>

void BackgroundSearch::start(Work work)
{
    job_.start<Answer>(
        [work = std::move(work)](std::stop_token stop) {
            // The expression reads a flag, not a token.
            std::atomic<bool> cancelled = false;
            const std::stop_callback cancel(stop, [&cancelled] { cancelled = true; });
            return work(cancelled);
        },
        [](Answer answer) { answer(); });
}
