#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class View;

// Overlays that take every touch while they show (a busy overlay, an alert's backdrop)
// keep the keyboard from what lies behind them too: while such a view is in a window
// and takes touches, a key goes only to a view inside it or in front of it. A view
// stops blocking when it is removed from the blockers or destroyed. Main thread only.
class TypingBlocker : public QObject {
    Q_OBJECT
public:
    static void add(View* view);
    static void remove(View* view);

    // Whether a key sent to the widget is held back now.
    static bool blocks(const QWidget* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypingBlocker();
    static TypingBlocker& shared();
    static bool isActive(const View* blocker);
    static bool isInFront(const View* view, const View* blocker);

    QList<QPointer<View>> blockers_;
};

} // namespace ui
