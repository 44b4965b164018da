#pragma once

#include <QPlainTextEdit>

namespace ui {

class TextView;

// The Qt editor inside a TextView. It leaves the exact text to the text view: pasting
// and copying go through it, so that they carry the exact characters; Enter always
// types a line feed; the undo keys go to the app; keys are refused while the view does
// not take them (not first responder, or covered); the wheel scrolls the view by points.
// After each event it lets the view report what the user changed, but not while an input
// method composes: its commit is the edit (a selection the composition replaced included).
class TextViewWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    // The space at each side of the lines, as the platform pads its text.
    static constexpr int horizontalPadding = 5;

    explicit TextViewWidget(TextView* host);

    // The text view is going away: no more calls to it.
    void detach() { host_ = nullptr; }
    bool isHandlingEvent() const { return eventDepth_ > 0; }
    // An input method shows pre-edit text: what it changed so far is not yet an edit.
    bool isComposing() const { return composing_; }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    template <typename Handle>
    bool handled(Handle handle);
    bool takesKeys() const;
    void stepOverSoftBreak(bool backwards);

    TextView* host_ = nullptr;
    int eventDepth_ = 0;
    bool composing_ = false;
};

} // namespace ui
