#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace ui {

class View;

// Return and escape for a dialog or pop-up of a screen's own (not an alert, which
// answers them itself): while the dialog's view shows in its window and nothing that
// holds the keyboard back (an alert, a busy overlay) lies in front of it, return runs
// its confirming action and escape its cancelling one, wherever in that window the key
// is typed, and the key goes no further. A dialog without a confirming action takes
// return and does nothing. Of several dialogs showing, the one attached last answers.
// The keys stay with the dialog until its view is destroyed. Main thread only.
class DialogKeys : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    static void attach(View* dialog, Action confirm, Action cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Dialog {
        QPointer<View> view;
        Action confirm;
        Action cancel;
    };

    DialogKeys();
    static DialogKeys& shared();
    static bool shows(const View* view);

    QList<Dialog> dialogs_;
};

} // namespace ui
