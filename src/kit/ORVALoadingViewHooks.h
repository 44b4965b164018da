#pragma once

// What the loading overlay asks of the tablet's main screen: to take no touches while
// the overlay shows. The app registers its main screen's freeze view here
// (ORVALoadingView::setHooks); until then nothing is frozen.
class ORVALoadingViewHooks {
public:
    virtual ~ORVALoadingViewHooks() = default;

    virtual void addFreezeView() = 0;
    virtual void removeFreezeView() = 0;
};
