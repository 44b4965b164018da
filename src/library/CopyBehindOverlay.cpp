/*
 * Runs WorkBehindOverlay in its at-once mode for a typed copy result, and takes the overlay away
 * before the caller's callback receives the copy.
 */
#include "library/CopyBehindOverlay.h"

#include "platform/ui/ViewController.h"

#include <QPointer>

void CopyBehindOverlay::start(ui::ViewController* screen, Job job, Finished finished)
{
    const QPointer<ui::ViewController> shown(screen);
    work_.start<Copy>(
        screen, std::move(job),
        [this, shown, finished = std::move(finished)](Copy copy) {
            work_.removeOverlay(shown);
            finished(copy);
        });
}
