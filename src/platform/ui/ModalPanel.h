#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

class Button;

// What alert views and action sheets share: buttons by index, a place in the window in
// front of everything behind a backdrop that takes every touch and every key meant for
// what lies behind, one panel showing at a time (a newer one hides the older ones until
// it goes), dismissal, the answer every showing panel gives when the app enters the
// background, the keys that answer the panel in front (return its default button,
// escape its cancel button), and the test hook that answers a panel of a given tag when
// it shows.
//
// A panel belongs to the screen while it shows and is released (deleted later) once
// dismissed: hold it with a QPointer. Main thread only.
class ModalPanel : public View {
    Q_OBJECT
public:
    ~ModalPanel() override;

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // The new button's index.
    qint64 addButtonWithTitle(const QString& title);
    qint64 numberOfButtons() const { return titles_.size(); }
    // An empty string for an index without a button.
    QString buttonTitleAtIndex(qint64 index) const;
    // -1 when there is none.
    qint64 cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(qint64 index) { cancelIndex_ = index; }
    // The first button that is not the cancel button, or -1.
    qint64 firstOtherButtonIndex() const;

    bool isShowing() const { return showing_; }
    // The drawn button of an index while the panel shows (nullptr for one not drawn).
    Button* buttonAtIndex(qint64 index) const;
    // What a tap on the button does: the click is told, then the panel goes, animated.
    void pressButtonAtIndex(qint64 index);
    // Programmatic dismissal: the dismissal is told, the click is not.
    void dismissWithClickedButtonIndex(qint64 index, bool animated);

    // The panels showing now, the oldest first.
    static QList<ModalPanel*> showingPanels();
    // Forgets every answer queued with a panel kind's setTestAnswer.
    static void clearTestAnswers();
    // Every showing panel answers as it does when the app enters the background, the
    // newest first: for a screen change that takes away what they ask about.
    static void answerShowingPanelsAsInBackground();

signals:
    // The panel stopped showing (it may still be fading out).
    void closed(qint64 buttonIndex);

protected:
    struct TestAnswer {
        qint64 buttonIndex;
        std::optional<QString> text;  // typed into the panel's first text field
    };

    explicit ModalPanel(const QString& title);

    // Shows the panel over the host's bounds (no host: nowhere, yet it counts as
    // showing), the backdrop filled with the colour.
    void present(View* host, const QColor& dimming);
    Control* backdrop() const { return static_cast<Control*>(backdrop_.data()); }

    // The panel's content, laid out in the backdrop's bounds; buttons come from makeButton.
    virtual void build() = 0;
    virtual void clicked(qint64 index) = 0;
    virtual void willPresent() {}
    virtual void didPresent() {}
    virtual void willDismiss(qint64 index) = 0;
    virtual void didDismiss(qint64 index) = 0;
    // The app entered the background while the panel shows.
    virtual void answerForBackground() = 0;
    virtual void backdropTapped() {}
    // The button a key answers (return, enter or escape), or -1 when the key does
    // nothing: escape the cancel button by default.
    virtual qint64 buttonForKey(int key) const;
    // Appearing (the backdrop fades in) and going (it fades out); the latter answers
    // its duration, after which the panel leaves the screen.
    virtual void animateIn();
    virtual double animateOut();

    // A button for the index in the parent: clear, titled in the colour, a grey wash
    // while pressed; pressing it presses the index.
    Button* makeButton(qint64 index, const QRectF& frame, const QFont& font, const QColor& color, View* parent);
    static View* makeHairline(const QRectF& frame, View* parent);
    // The buttons in the order a stacked list shows them: the others, the cancel one last.
    QList<qint64> stackedOrder(bool withCancel) const;

    static void queueTestAnswer(const char* kind, qint64 tag, const TestAnswer& answer);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class KeyAnswers;

    static QList<QPointer<ModalPanel>>& showing();
    static QHash<QPair<QByteArray, qint64>, QList<TestAnswer>>& testAnswers();
    void observeBackground();
    void deliverTestAnswer();
    void leaveShowingList();
    void finishDismissal(qint64 index);

    QString title_;
    QStringList titles_;
    qint64 cancelIndex_ = -1;
    bool showing_ = false;
    // A QWidget: the destructor reads it while the backdrop, its parent, may be what is being
    // destroyed, when only its QWidget part is left.
    QPointer<QWidget> backdrop_;
    QHash<qint64, QPointer<Button>> buttons_;
};

} // namespace ui
