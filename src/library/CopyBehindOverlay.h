#pragma once

#include "kit/WorkBehindOverlay.h"
#include "library/LibraryOperations.h"

#include <functional>
#include <stop_token>

namespace ui {
class ViewController;
}

// One file copied into the library (LibraryOperations), on a worker behind a screen's
// "Please wait" overlay, started at once: the screen, its timers and SIGTERM answer while a large file
// copies, and a quit or the owner's going stops the copy with nothing left behind
// (FileCopy). A small file is copied before the overlay would show, and `finished` then
// runs inside start(). The overlay goes before `finished` runs. Main thread only.
class CopyBehindOverlay {
public:
    using Copy = LibraryOperations::Copy;
    // The copy itself; called on the worker.
    using Job = std::function<Copy(const std::stop_token& stop)>;
    using Finished = std::function<void(const Copy&)>;

    // Ignored while a copy runs.
    void start(ui::ViewController* screen, Job job, Finished finished);
    bool isRunning() const { return work_.isRunning(); }

private:
    WorkBehindOverlay work_{WorkBehindOverlay::Start::AtOnce};
};
