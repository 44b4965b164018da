/*
 * Counts review requests in an atomic counter shared by every thread and logs each request; no
 * prompt is ever shown.
 */
#include "platform/ui/StoreReviewController.h"

#include "platform/foundation/Log.h"

#include <atomic>

namespace ui {

namespace {

std::atomic<int> requests{0};

} // namespace

void StoreReviewController::requestReview()
{
    ++requests;
    NSLOG(QStringLiteral("review requested; this desktop has no store, so no prompt shows"));
}

int StoreReviewController::requestCount()
{
    return requests.load();
}

} // namespace ui
