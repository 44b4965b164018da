#include "library/CopyBehindOverlay.h"

#include "app/FileManage.h"
#include "kit/ORVALoadingView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

void CopyBehindOverlay::start(ui::ViewController* screen, const QString& source, NextFree nextFree,
                              Finished finished)
{
    const QPointer<ui::ViewController> shown(screen);
    work_.start<Copy>(
        screen,
        [source, nextFree = std::move(nextFree)](std::stop_token stop) {
            Copy copy{nextFree(), {}};
            copy.result = FileManage::copyToFreeName(source, copy.target, nextFree, stop);
            return copy;
        },
        [shown, finished = std::move(finished)](Copy copy) {
            ORVALoadingView::removeLoadingView(shown);
            finished(copy);
        });
}
