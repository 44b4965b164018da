#pragma once

#include <QObject>

// A review delegate that counts the attempts it is asked to make.
class ReviewDelegateRecorder : public QObject {
    Q_OBJECT
public:
    int attempts = 0;

public slots:
    void attemptShowReview() { ++attempts; }
};
