#pragma once

namespace ui {

// The platform's review prompt. The platform alone decides whether its prompt shows;
// this desktop has no store to review in, so the stand-in never shows one: it writes
// a diagnostic line and counts the request, which is all the app can observe of it.
class StoreReviewController {
public:
    StoreReviewController() = delete;

    static void requestReview();
    // The requests made so far in this process.
    static int requestCount();
};

} // namespace ui
