#pragma once

#include <QObject>

#include <memory>

// Makes the review prompt object that the application delegate keeps.
class ReviewHooks {
public:
    virtual ~ReviewHooks() = default;

    // The review prompt object counts a successful save and may ask for a review.
    virtual void askForReview(QObject* /*askForReview*/) {}
    // Nil while there is no review prompt.
    virtual std::unique_ptr<QObject> createAskForReview() { return nullptr; }
    // Counts a file opened from the list towards the review request.
    virtual void setReviewCount() {}
    // The older loader's notice when the user leaves the viewer.
    virtual void showReviewAlert() {}
};
