#include "platform/ui/DialogKeys.h"

#include "platform/ui/TypingBlocker.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {

DialogKeys::DialogKeys() = default;

DialogKeys& DialogKeys::shared()
{
    static DialogKeys* keys = new DialogKeys;
    return *keys;
}

void DialogKeys::attach(View* dialog, Action confirm, Action cancel)
{
    if (!dialog)
        return;
    // The typing blocker would hold back a key typed behind the dialog's shadow: it is
    // made first, and this filter installed again at each dialog, so that the keys come
    // here before they reach it.
    TypingBlocker::remove(nullptr);
    if (qApp) {
        qApp->removeEventFilter(&shared());
        qApp->installEventFilter(&shared());
    }
    QList<Dialog>& dialogs = shared().dialogs_;
    dialogs.removeIf([dialog](const Dialog& entry) { return !entry.view || entry.view == dialog; });
    dialogs.append({dialog, std::move(confirm), std::move(cancel)});
}

bool DialogKeys::shows(const View* view)
{
    if (!view->window())
        return false;
    for (; view; view = view->superview()) {
        if (view->isHidden() || view->alpha() < 0.01)
            return false;
    }
    return true;
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool confirming = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if ((!confirming && key->key() != Qt::Key_Escape) || key->isAutoRepeat())
        return false;
    dialogs_.removeIf([](const Dialog& entry) { return !entry.view; });
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    for (auto dialog = dialogs_.crbegin(); dialog != dialogs_.crend(); ++dialog) {
        View* view = dialog->view;
        if (view->QWidget::window() != window || !shows(view))
            continue;
        if (TypingBlocker::blocks(view))
            return false;  // what lies in front answers the key, or holds it back
        // A copy: the action may close the dialog and attach another.
        const Action action = confirming ? dialog->confirm : dialog->cancel;
        if (action)
            action();
        return true;
    }
    return false;
}

} // namespace ui
