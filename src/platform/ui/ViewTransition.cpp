#include "platform/ui/ViewTransition.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ui {

namespace {

// The old look over the view while it fades out; named after its key.
class TransitionOverlay : public ImageView {
public:
    TransitionOverlay(const QRectF& frame, const ViewTransition& transition)
        : ImageView(frame), transition_(transition)
    {
    }
    const ViewTransition& transition() const { return transition_; }

private:
    ViewTransition transition_;
};

TransitionOverlay* overlayFor(const View& view, const QString& key)
{
    for (View* child : view.subviews()) {
        auto* overlay = dynamic_cast<TransitionOverlay*>(child);
        if (overlay && overlay->objectName() == key)
            return overlay;
    }
    return nullptr;
}

} // namespace

void ViewTransition::add(View& view, const ViewTransition& transition, const QString& key)
{
    if (!view.window())
        return;
    const QImage oldLook = view.grab().toImage();
    delete overlayFor(view, key);
    auto* overlay = new TransitionOverlay(view.bounds(), transition);
    overlay->setObjectName(key);
    overlay->setImage(Image(oldLook));
    overlay->setUserInteractionEnabled(false);
    view.addSubview(overlay);
    // Held as a View: the overlay's own destruction ends the fade, when it is no
    // TransitionOverlay any more, and then there is nothing left to remove.
    const QPointer<View> guarded(overlay);
    View::animate(
        transition.duration,
        [guarded] {
            if (guarded)
                guarded->setAlpha(0);
        },
        [guarded](bool) {
            auto* faded = dynamic_cast<TransitionOverlay*>(guarded.data());
            if (!faded)
                return;
            faded->removeFromSuperview();
            faded->deleteLater();
        });
}

std::optional<ViewTransition> ViewTransition::forKey(const View& view, const QString& key)
{
    if (const TransitionOverlay* overlay = overlayFor(view, key))
        return overlay->transition();
    return std::nullopt;
}

} // namespace ui
