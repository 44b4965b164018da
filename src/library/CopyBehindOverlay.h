#pragma once

#include "kit/WorkBehindOverlay.h"
#include "platform/foundation/FileCopy.h"

#include <QString>

#include <functional>

namespace ui {
class ViewController;
}

// One file copied into the library under a free name, on a worker behind a screen's
// "Please wait" overlay: the screen, its timers and SIGTERM answer while a large file
// copies, and a quit or the owner's going stops the copy with nothing left behind
// (FileCopy). The overlay goes before `finished` runs. Main thread only.
class CopyBehindOverlay {
public:
    struct Copy {
        // The path tried last: the copy's, once copied.
        QString target;
        ns::FileCopy::Result result;
    };
    // The next free path for the copy; called on the worker.
    using NextFree = std::function<QString()>;
    using Finished = std::function<void(const Copy&)>;

    // Ignored while a copy runs.
    void start(ui::ViewController* screen, const QString& source, NextFree nextFree, Finished finished);
    bool isRunning() const { return work_.isRunning(); }

private:
    WorkBehindOverlay work_;
};
