#pragma once

#include "app/hooks/ReviewHooks.h"

// The review prompt object as the core reaches it, and the older loader's count of
// files opened from the list and its notice when the viewer is left.
class AskForReviewHooks : public ReviewHooks {
public:
    // Registers the review request with the core; before start-up.
    static void install();

    void askForReview(QObject* askForReview) override;
    std::unique_ptr<QObject> createAskForReview() override;
    void setReviewCount() override;
    void showReviewAlert() override;
};
