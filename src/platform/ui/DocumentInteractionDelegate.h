#pragma once

#include <QString>

namespace ui {

class DocumentInteraction;
class ViewController;

// What an open-in menu and a preview tell. Every method is optional. A chosen
// application is told by the two sending calls; a cancelled menu only by its dismissal.
class DocumentInteractionDelegate {
public:
    virtual ~DocumentInteractionDelegate() = default;

    // The controller that presents the preview; without one the preview does not show.
    virtual ViewController* documentInteractionViewControllerForPreview(DocumentInteraction&) { return nullptr; }
    virtual void documentInteractionDidDismissOpenInMenu(DocumentInteraction&) {}
    virtual void documentInteractionWillBeginSendingToApplication(DocumentInteraction&, const QString&) {}
    virtual void documentInteractionDidEndSendingToApplication(DocumentInteraction&, const QString&) {}
    virtual void documentInteractionDidEndPreview(DocumentInteraction&) {}
};

} // namespace ui
