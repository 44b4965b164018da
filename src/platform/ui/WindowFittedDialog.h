#pragma once

#include <QDialog>
#include <QObject>

class QScrollArea;
class QWidget;

namespace ui {

// Runs a desktop dialog inside a frame that fits the app's window, as a sheet fits the
// device's screen: the frame takes the dialog's size, follows it when the dialog grows
// or shrinks (one that shows more options), and stays within the window, centred over
// it; what does not fit scrolls. The dialog's answer is the frame's, and the dialog
// stays its caller's. Main thread only.
class WindowFittedDialog : public QObject {
public:
    static int exec(QDialog& dialog, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowFittedDialog(QDialog& dialog, QWidget* window);
    ~WindowFittedDialog() override;
    void fit();

    QDialog& dialog_;
    QWidget* window_;
    QDialog frame_;
    QScrollArea* scroll_;
};

} // namespace ui
