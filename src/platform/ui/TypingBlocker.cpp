/*
 * An application-wide event filter that holds back key and input-method events aimed at widgets
 * behind registered blocker views. add() and remove() edit the list of one shared instance,
 * created on first use. The filter drops destroyed entries, finds the nearest View of the
 * receiving widget, and swallows the event if any active blocker has that view neither inside it
 * nor in front of it. Being in front is decided by the stacking order of the two branches under
 * the views' deepest common ancestor.
 */
#include "platform/ui/TypingBlocker.h"

#include "platform/ui/View.h"

#include <QApplication>
#include <QEvent>

namespace ui {

namespace {

const View* nearestView(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const auto* view = qobject_cast<const View*>(widget))
            return view;
    }
    return nullptr;
}

// The view and its ancestors, the outermost first.
QList<const View*> pathFromTop(const View* view)
{
    QList<const View*> path;
    for (; view; view = view->superview())
        path.prepend(view);
    return path;
}

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride
        || type == QEvent::InputMethod;
}

} // namespace

TypingBlocker::TypingBlocker()
{
    // The filter is installed only if an application exists when the shared instance is first
    // made.
    if (qApp)
        qApp->installEventFilter(this);
}

TypingBlocker& TypingBlocker::shared()
{
    // This is made on first use and never deleted.
    static TypingBlocker* blocker = new TypingBlocker;
    return *blocker;
}

void TypingBlocker::add(View* view)
{
    QList<QPointer<View>>& blockers = shared().blockers_;
    // A view added twice is kept only once.
    if (view && !blockers.contains(view))
        blockers.append(view);
}

void TypingBlocker::remove(View* view)
{
    shared().blockers_.removeAll(view);
}

bool TypingBlocker::isActive(const View* blocker)
{
    if (!blocker || !blocker->window() || !blocker->takesTouches())
        return false;
    // A hidden or almost transparent ancestor keeps the blocker from showing, so it blocks
    // nothing. The blocker's own state is checked by takesTouches().
    for (const View* ancestor = blocker->superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor->isHidden() || ancestor->alpha() < 0.01)
            return false;
    }
    return true;
}

bool TypingBlocker::isInFront(const View* view, const View* blocker)
{
    if (view->isDescendantOfView(blocker))
        return true;
    const QList<const View*> viewPath = pathFromTop(view);
    const QList<const View*> blockerPath = pathFromTop(blocker);
    // The paths start at different top views.
    if (viewPath.first() != blockerPath.first())
        return true;  // another window
    qsizetype level = 0;
    // level becomes the length of the shared prefix. For example, with view path [W, A, B, V] and
    // blocker path [W, A, C], level is 2, so B and C are compared among A's subviews.
    while (level < viewPath.size() && level < blockerPath.size() && viewPath[level] == blockerPath[level])
        ++level;
    if (level == viewPath.size())
        return false;  // the view holds the blocker
    // level is at least 1 here, because the first elements are equal. Later subviews are stacked
    // above earlier ones, so a higher index means in front.
    const QList<View*> siblings = viewPath[level - 1]->subviews();
    return siblings.indexOf(viewPath[level]) > siblings.indexOf(blockerPath[level]);
}

bool TypingBlocker::blocks(const QWidget* receiver)
{
    const View* view = nearestView(receiver);
    if (!view)
        return false;
    const QList<QPointer<View>> blockers = shared().blockers_;
    for (const QPointer<View>& blocker : blockers) {
        // A destroyed blocker converts to null and counts as inactive.
        if (isActive(blocker) && !isInFront(view, blocker))
            return true;
    }
    return false;
}

bool TypingBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (!isKeyEvent(event->type()) || !watched->isWidgetType())
        return false;
    // Destroyed blockers are pruned on each key event.
    blockers_.removeAll(nullptr);
    if (blockers_.isEmpty() || !blocks(static_cast<QWidget*>(watched)))
        return false;
    event->accept();  // a held-back shortcut override also keeps the shortcut from firing
    return true;
}

} // namespace ui
