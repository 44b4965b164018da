/*
 * Keeps a static list of showing panels, oldest first, held by QPointer so that deleted ones read
 * as null. present hides the older backdrops, builds the panel in a fresh backdrop and fades it
 * in. Dismissal removes the panel from the list and reveals the next backdrop, emits closed, then
 * calls willDismiss. After the fade it removes the backdrop and deletes the panel. One
 * application-wide event filter routes return, enter and escape to the front panel, and the
 * background notification makes each showing panel answer. Tests queue answers keyed by class name
 * and tag; a panel takes the first one as it appears and presses that button on a later
 * main-thread turn.
 */
#include "platform/ui/ModalPanel.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TypingBlocker.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

namespace {

// Used both for the fades and as the delay before a dismissed panel leaves the screen.
constexpr double fadeSeconds = 0.2;
const QColor hairlineColor(0, 0, 0, 50);
const QColor pressedWash(0, 0, 0, 26);

Image washImage()
{
    // A single pixel in the wash colour, used as a pressed button's background.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(pressedWash);
    return Image(pixel);
}

bool isAnsweringKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

// Return, enter and escape pressed anywhere in the window of the panel in front answer
// that panel, whether they come from the real keyboard or the on-screen one, and go no
// further (a field's own return, the text behind). Made after the typing blocker, so
// that it sees the keys first.
class ModalPanel::KeyAnswers : public QObject {
public:
    static void install()
    {
        // One filter for the whole application, created on the first present once a QApplication
        // exists; later calls do nothing.
        static KeyAnswers* filter = nullptr;
        if (!filter && qApp) {
            filter = new KeyAnswers;
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses sent to widgets are looked at; every other event passes on untouched.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is ignored, so holding a key answers only once.
        if (!isAnsweringKey(key->key()) || key->isAutoRepeat())
            return false;
        ModalPanel* front = frontPanel(static_cast<QWidget*>(watched)->window());
        if (!front)
            return false;
        const qint64 index = front->buttonForKey(key->key());
        if (index < 0)
            return false;
        // Returning true swallows the key so it goes no further.
        front->pressButtonAtIndex(index);
        return true;
    }

private:
    static ModalPanel* frontPanel(const QWidget* window)
    {
        const QList<QPointer<ModalPanel>>& panels = showing();
        // Scans from the newest panel: the newest showing one decides, and if it is in another
        // window no panel answers, even an older one in this window.
        for (auto panel = panels.crbegin(); panel != panels.crend(); ++panel) {
            if (*panel && (*panel)->isShowing())
                return (*panel)->QWidget::window() == window ? panel->data() : nullptr;
        }
        return nullptr;
    }
};

ModalPanel::ModalPanel(const QString& title) : title_(title) {}

ModalPanel::~ModalPanel()
{
    // Taken out of the list and the notification centre before it goes, so nothing reaches it
    // afterwards.
    leaveShowingList();
    // Deleted while it shows or fades out: its backdrop must not stay behind, dimming the screen.
    if (backdrop_)
        backdrop_->deleteLater();
}

QList<QPointer<ModalPanel>>& ModalPanel::showing()
{
    static QList<QPointer<ModalPanel>> panels;
    return panels;
}

QList<ModalPanel*> ModalPanel::showingPanels()
{
    QList<ModalPanel*> panels;
    // Entries left null by deleted panels are skipped.
    for (const QPointer<ModalPanel>& panel : showing()) {
        if (panel)
            panels.append(panel);
    }
    return panels;
}

QHash<QPair<QByteArray, qint64>, QList<ModalPanel::TestAnswer>>& ModalPanel::testAnswers()
{
    static QHash<QPair<QByteArray, qint64>, QList<TestAnswer>> answers;
    return answers;
}

void ModalPanel::queueTestAnswer(const char* kind, qint64 tag, const TestAnswer& answer)
{
    // Answers for one kind and tag queue up and are used first in, first out, one per showing.
    testAnswers()[{QByteArray(kind), tag}].append(answer);
}

void ModalPanel::clearTestAnswers()
{
    testAnswers().clear();
}

void ModalPanel::answerShowingPanelsAsInBackground()
{
    // A copy, because answering can dismiss panels and change the list while it is walked.
    const QList<QPointer<ModalPanel>> panels = showing();
    for (auto panel = panels.crbegin(); panel != panels.crend(); ++panel) {
        if (*panel && (*panel)->showing_)
            (*panel)->answerForBackground();
    }
}

qint64 ModalPanel::addButtonWithTitle(const QString& title)
{
    titles_.append(title);
    // Indexes are positions in titles_, counted from 0.
    return titles_.size() - 1;
}

QString ModalPanel::buttonTitleAtIndex(qint64 index) const
{
    return index >= 0 && index < titles_.size() ? titles_.at(index) : QString();
}

qint64 ModalPanel::firstOtherButtonIndex() const
{
    for (qint64 index = 0; index < titles_.size(); ++index) {
        // With titles Cancel and OK and cancel index 0, this returns 1.
        if (index != cancelIndex_)
            return index;
    }
    return -1;
}

QList<qint64> ModalPanel::stackedOrder(bool withCancel) const
{
    QList<qint64> order;
    for (qint64 index = 0; index < titles_.size(); ++index) {
        if (index != cancelIndex_)
            order.append(index);
    }
    // The cancel index is appended only if it names an existing button: titles A, Cancel and B
    // with cancel index 1 give the order 0, 2, 1.
    if (withCancel && cancelIndex_ >= 0 && cancelIndex_ < titles_.size())
        order.append(cancelIndex_);
    return order;
}

Button* ModalPanel::buttonAtIndex(qint64 index) const
{
    // An index with no drawn button, or whose button was deleted, gives nullptr.
    return showing_ ? buttons_.value(index).data() : nullptr;
}

Button* ModalPanel::makeButton(qint64 index, const QRectF& frame, const QFont& font, const QColor& color,
                               View* parent)
{
    auto* button = new Button(frame);
    button->setTitle(buttonTitleAtIndex(index));
    button->setTitleColor(color);
    button->titleLabel()->setFont(font);
    button->setNeedsLayout();
    // Made once and shared by every button.
    static const Image wash = washImage();
    button->setBackgroundImage(wash, Control::Highlighted);
    button->addTarget(this, [this, index](Control*) { pressButtonAtIndex(index); }, Control::TouchUpInside);
    // Replaces any earlier button stored for the same index.
    buttons_.insert(index, button);
    parent->addSubview(button);
    return button;
}

View* ModalPanel::makeHairline(const QRectF& frame, View* parent)
{
    auto* line = new View(frame);
    line->setBackgroundColor(hairlineColor);
    line->setUserInteractionEnabled(false);
    parent->addSubview(line);
    return line;
}

void ModalPanel::present(View* host, const QColor& dimming)
{
    if (showing_)
        return;
    // Only the newest panel's backdrop stays visible; dismissal shows the next one again.
    for (const QPointer<ModalPanel>& older : showing()) {
        if (older && older->backdrop_)
            older->backdrop()->setHidden(true);
    }
    showing_ = true;
    showing().append(this);
    // The observer added here is removed in leaveShowingList.
    observeBackground();

    // Without a host the backdrop has an empty frame and is never added to any view.
    backdrop_ = new Control(host ? host->bounds() : QRectF());
    backdrop()->setBackgroundColor(dimming);
    backdrop()->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    backdrop()->addTarget(this, [this](Control*) { backdropTapped(); }, Control::TouchUpInside);
    TypingBlocker::add(backdrop());
    KeyAnswers::install();
    backdrop()->addSubview(this);
    // Buttons from an earlier showing are forgotten before build makes new ones.
    buttons_.clear();
    build();
    willPresent();
    // Added to the host only after build and willPresent, so the panel appears already built.
    if (host)
        host->addSubview(backdrop());
    animateIn();
    didPresent();
    // Comes last, so an answer is looked up only once the panel is fully shown.
    deliverTestAnswer();
}

void ModalPanel::animateIn()
{
    // Starts transparent so the fade runs from 0 to 1.
    backdrop()->setAlpha(0);
    View::animate(fadeSeconds, [backdrop = QPointer<Control>(backdrop())] { backdrop->setAlpha(1); });
}

double ModalPanel::animateOut()
{
    View::animate(fadeSeconds, [backdrop = QPointer<Control>(backdrop())] { backdrop->setAlpha(0); });
    // The returned duration tells dismissal how long to wait before removing the panel.
    return fadeSeconds;
}

void ModalPanel::observeBackground()
{
    ns::NotificationCenter::defaultCenter().addObserver(
        this, Application::didEnterBackgroundNotification, nullptr, [this](const ns::Notification&) {
            if (showing_)
                answerForBackground();
        });
}

void ModalPanel::deliverTestAnswer()
{
    // The key is the runtime class name plus the tag, so an answer reaches only panels of the kind
    // it was queued under.
    auto found = testAnswers().find({QByteArray(metaObject()->className()), tag()});
    if (found == testAnswers().end() || found->isEmpty())
        return;
    const TestAnswer answer = found->takeFirst();
    // Emptied queues are removed, so the hash holds only pending answers.
    if (found->isEmpty())
        testAnswers().erase(found);
    // On the next turn, when the caller has finished showing (and a blocking caller waits).
    const QPointer<ModalPanel> self(this);
    ns::MainThread::post([self, answer] {
        // An answer for a panel deleted or dismissed in the meantime is dropped.
        if (!self || !self->showing_)
            return;
        if (answer.text) {
            // Only the first TextField found among the panel's children gets the text.
            if (auto* field = self->findChild<TextField*>())
                field->setText(*answer.text);
        }
        self->pressButtonAtIndex(answer.buttonIndex);
    });
}

void ModalPanel::pressButtonAtIndex(qint64 index)
{
    // Out-of-range indexes and presses on a panel that is not showing are ignored.
    if (!showing_ || index < 0 || index >= titles_.size())
        return;
    // clicked may delete or dismiss the panel; the QPointer and showing_ keep it from being
    // dismissed twice or touched after deletion.
    const QPointer<ModalPanel> self(this);
    clicked(index);
    if (self && showing_)
        dismissWithClickedButtonIndex(index, true);
}

void ModalPanel::leaveShowingList()
{
    showing().removeAll(this);
    // Also purges pointers left null by deleted panels.
    showing().removeAll(nullptr);
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ModalPanel::dismissWithClickedButtonIndex(qint64 index, bool animated)
{
    if (!showing_)
        return;
    // Cleared first, so re-entrant calls from closed or the hooks return at once.
    showing_ = false;
    leaveShowingList();
    if (!showing().isEmpty() && showing().last()->backdrop_)
        showing().last()->backdrop()->setHidden(false);
    // Focus inside the panel is given up so that no hidden field keeps taking typing.
    if (View* responder = View::firstResponder(); responder && responder->isDescendantOfView(this))
        responder->resignFirstResponder();
    const QPointer<ModalPanel> self(this);
    emit closed(index);
    // A slot connected to closed may have deleted the panel.
    if (!self)
        return;
    willDismiss(index);
    if (!self)
        return;
    // Without animation, or with no backdrop, the panel leaves at once.
    if (!animated || !backdrop_) {
        finishDismissal(index);
        return;
    }
    // A timer rather than the animation's end, which also comes when the window goes.
    ns::Scheduler::performAfterDelay(animateOut(), [self, index] {
        if (self)
            self->finishDismissal(index);
    });
}

void ModalPanel::finishDismissal(qint64 index)
{
    removeFromSuperview();
    // The panel is taken out of the backdrop before the backdrop is deleted, and is itself deleted
    // later, after didDismiss has run.
    delete backdrop_.data();
    didDismiss(index);
    deleteLater();
}

qint64 ModalPanel::buttonForKey(int key) const
{
    // By default only escape answers, and then only with the cancel index, which is -1 (the key
    // passes on) when none is set.
    return key == Qt::Key_Escape ? cancelIndex_ : -1;
}

void ModalPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();  // a touch on the panel's own surface is not a touch on the backdrop
}

void ModalPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release is kept from the backdrop too, whose tap action fires on touch up inside.
    event->accept();
}

} // namespace ui
