#pragma once

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/WeakDelegate.h"

namespace ui {

// A choice of actions. On a phone it slides up from the bottom of the window in front
// of a dimmed backdrop: the title and the buttons in one rounded group, the cancel
// button in a group of its own below. On a tablet it shows as a rounded box at the
// place it is shown from, without its cancel button; a tap beside it presses cancel.
// The buttons are numbered as they are given: the destructive one (red) first, then
// the others, then the cancel one. When the app enters the background a showing sheet
// goes with button 0 without animation and without telling its delegate of a click.
class ActionSheet : public ModalPanel {
    Q_OBJECT
public:
    static constexpr qreal buttonHeight = 57;
    static constexpr qreal tabletWidth = 272;

    ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                const QString& destructiveButtonTitle, const QStringList& otherButtonTitles = {});

    ActionSheetDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ActionSheetDelegate* delegate) { delegate_.set(delegate); }  // not owned
    qint64 destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(qint64 index) { destructiveIndex_ = index; }

    // In the view's window (a tablet: centred over the view).
    void showInView(View* view);
    // A tablet: next to the rectangle of the view; a phone: as showInView.
    void showFromRect(const QRectF& rect, View* view);

    // As AlertView::setTestAnswer, without text.
    static void setTestAnswer(qint64 tag, qint64 buttonIndex);

protected:
    void build() override;
    void clicked(qint64 index) override;
    void willPresent() override;
    void didPresent() override;
    void willDismiss(qint64 index) override;
    void didDismiss(qint64 index) override;
    void answerForBackground() override;
    void backdropTapped() override;
    void animateIn() override;
    double animateOut() override;

private:
    void showAnchored(const QRectF& anchor, View* view);
    View* makeGroup(const QList<qint64>& indices, bool withTitle, qreal top, qreal groupWidth);
    QRectF restingFrame(const QSizeF& size) const;

    WeakDelegate<ActionSheetDelegate> delegate_;
    qint64 destructiveIndex_ = -1;
    QRectF anchor_;  // in the host's coordinates; empty on a phone
};

} // namespace ui
