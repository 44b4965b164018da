/*
 * Shows alerts keyed by a caller's tag, and keeps each alert shown through the tag-tested methods
 * in a process-wide registry of guarded pointers, so that a tag already on screen is refused a
 * second alert. The blocking methods build an alert with a stack ORVAAlertViewDelegate and a local
 * QEventLoop, then return the button index the delegate reports. The text-field variants do the
 * same with a typed delegate that also reads the entry. A registry entry leaves when its alert
 * closes, is answered for the background, or reports a click through a delegate. Entries whose
 * alert was deleted turn null and are pruned on removal.
 */
#include "kit/ORVAAlertView.h"

#include "kit/ORVAAlertViewDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

#include <QEventLoop>

namespace {

constexpr qint32 addFolderType = 1;
constexpr qint32 renameType = 2;
constexpr double focusDelay = 0.6;
const QSizeF fieldSize(240, 30);
const QPointF fieldCentre(142, 60);

} // namespace

// Created on first use and never deleted; it serves as the default delegate of non-blocking
// alerts.
ORVAAlertView* ORVAAlertView::shareORVAAlertView()
{
    static ORVAAlertView* shared = new ORVAAlertView;
    return shared;
}

// A function-local static, so it exists before first use; QPointer entries turn null when their
// alert is destroyed, so every reader skips nulls.
QList<QPointer<ui::AlertView>>& ORVAAlertView::ShowingAlertView()
{
    static QList<QPointer<ui::AlertView>> registry;
    return registry;
}

// Touches both statics so that they are constructed before any alert can need them.
void ORVAAlertView::prepare()
{
    shareORVAAlertView();
    ShowingAlertView();
}

bool ORVAAlertView::isShowingAlertView(qint64 tag)
{
    const QList<QPointer<ui::AlertView>>& registry = ShowingAlertView();
    return std::any_of(registry.cbegin(), registry.cend(),
                       [tag](const QPointer<ui::AlertView>& alert) { return alert && alert->tag() == tag; });
}

bool ORVAAlertView::removeShowingAlertView(ui::AlertView* alertView)
{
    QList<QPointer<ui::AlertView>>& registry = ShowingAlertView();
    // Dropping nulls first keeps dead entries from piling up, even when the given alert is null or
    // not listed.
    registry.removeAll(nullptr);
    return alertView && registry.removeAll(alertView) > 0;
}

void ORVAAlertView::clearAllShowingAlertView() {}

void ORVAAlertView::showRegistered(ui::AlertView* alert, qint64 tag)
{
    // The tag is set before the alert is registered; both connections use the alert as context, so
    // they end when it is destroyed.
    alert->setTag(tag);
    // An alert that has left the screen, however it left, no longer holds its tag.
    QObject::connect(alert, &ui::ModalPanel::closed, alert, [alert] { removeShowingAlertView(alert); });
    QObject::connect(alert, &ui::AlertView::answeringForBackground, alert, [alert] { removeShowingAlertView(alert); });
    alert->show();
    // Appended after show; either signal, or a click reported to the shared delegate, takes it out
    // again.
    ShowingAlertView().append(alert);
}

quint64 ORVAAlertView::runBlocking(qint64 tag, const QString& title, const QString& message,
                                   const QString& cancelButton, const QStringList& otherButtons)
{
    // waitFor runs the nested loop until the delegate stops it, then gives the pressed index;
    // cancelButton is index 0 and otherButtons follow in order.
    QEventLoop loop;
    ORVAAlertViewDelegate delegate(&loop);
    auto* alert = new ui::AlertView(title, message, &delegate, cancelButton, otherButtons);
    showRegistered(alert, tag);
    return delegate.waitFor(alert);
}

bool ORVAAlertView::showAlertViewWithTag(qint64 tag, const QString& title, const QString& message,
                                         const QString& okButton)
{
    prepare();
    if (isShowingAlertView(tag))
        return false;
    // okButton goes in the cancel slot here, so it is index 0, and any other answer gives false.
    return runBlocking(tag, title, message, okButton, {}) == 0;
}

bool ORVAAlertView::showAlertViewWithTag(qint64 tag, const QString& title, const QString& message,
                                         const QString& okButton, const QString& cancelButton)
{
    prepare();
    if (isShowingAlertView(tag))
        return false;
    return runBlocking(tag, title, message, okButton, {cancelButton}) == 0;
}

qint32 ORVAAlertView::showAlertViewWithTag(qint64 tag, const QString& title, const QString& message,
                                           const QString& buttonTop, const QString& buttonCenter,
                                           const QString& buttonBottom)
{
    prepare();
    if (isShowingAlertView(tag))
        return 2;
    // buttonBottom takes index 0, and buttonTop and buttonCenter take 1 and 2; the switch maps 1
    // to 1, 2 to 0, and 0 or any other value to 2, so pressing buttonCenter yields index 2 and
    // returns 0.
    switch (runBlocking(tag, title, message, buttonBottom, {buttonTop, buttonCenter})) {
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return 2;
    }
}

ui::AlertView* ORVAAlertView::showAlertViewWithTag(qint64 tag, ui::AlertViewDelegate* delegate,
                                                   const QString& title, const QString& message,
                                                   const QString& okButton)
{
    prepare();
    if (isShowingAlertView(tag))
        return nullptr;
    // Without a delegate, the shared instance answers clicks by removing the alert from the
    // registry; a caller's own delegate relies on the closed and background signals for that.
    auto* alert = new ui::AlertView(title, message, delegate ? delegate : shareORVAAlertView(), okButton);
    showRegistered(alert, tag);
    return alert;
}

void ORVAAlertView::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64)
{
    removeShowingAlertView(&alertView);
}

ui::TextField* ORVAAlertView::makeField(const QString& text, const QString& prompt)
{
    // The field starts at the origin with fieldSize, and the caller places it by its centre; its
    // tag is textFieldTag, the same tag the blocking delegate is built with.
    auto* field = new ui::TextField(QRectF(QPointF(), fieldSize));
    field->setTag(textFieldTag);
    field->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    field->setBackgroundColor(Qt::white);
    field->setPlaceholder(prompt);
    // A null text becomes an empty, non-null string before it reaches the field.
    field->setText(text.isNull() ? QString(QLatin1String("")) : text);
    field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    field->setKeyboardAppearance(ui::TextField::KeyboardAppearance::Dark);
    field->setAutocapitalizes(false);
    field->setAutocorrects(false);
    return field;
}

QString ORVAAlertView::runFieldAlert(qint32 type, qint64 alertTag, const QString& question, const QString& text,
                                     const QString& prompt, const QString& okButton, const QString& cancelButton)
{
    // Only the tag is set; the alert is never registered, so these alerts are neither refused nor
    // removed through the registry.
    QEventLoop loop;
    ORVAAlertViewDelegate delegate(&loop, type);
    auto* alert = new ui::AlertView(question, QStringLiteral("\n"), &delegate, cancelButton, {okButton});
    alert->setTag(alertTag);
    // The field is there before the alert is built, so that OK shows as the default.
    ui::TextField* field = makeField(text, prompt);
    alert->addSubview(field);
    field->setCenter(fieldCentre);
    alert->show();
    delegate.moveAlertLater(alert, focusDelay);
    // cancelButton is index 0 and okButton index 1, so any non-zero answer returns the delegate's
    // text, and cancel returns a null string.
    return delegate.waitFor(alert) != 0 ? delegate.text() : QString();
}

QString ORVAAlertView::showAddFolderViewWithTag(qint64, const QString& question, const QString& text,
                                                const QString& prompt, const QString& okButton,
                                                const QString& cancelButton)
{
    // The caller's tag is ignored: the fixed add-folder tag is used, and type 1 makes the delegate
    // trim the entry.
    return runFieldAlert(addFolderType, addFolderAlertTag, question, text, prompt, okButton, cancelButton);
}

QString ORVAAlertView::showRenameViewWithTag(qint64, const QString& question, const QString& text,
                                             const QString& prompt, const QString& okButton,
                                             const QString& cancelButton)
{
    // Type 2 leaves the entry untrimmed; the fixed rename tag replaces the caller's.
    return runFieldAlert(renameType, renameAlertTag, question, text, prompt, okButton, cancelButton);
}

QString ORVAAlertView::showNewRenameViewWithTag(qint64, const QString& question, const QString& text, const QString&,
                                                const QString& okButton, const QString& cancelButton)
{
    QEventLoop loop;
    ORVAAlertViewDelegate delegate(&loop, renameType);
    auto* alert = new ui::AlertView(question, QString(), &delegate, cancelButton, {okButton});
    alert->setTag(renameAlertTag);
    // The platform style supplies its own field at index 0, so makeField plays no part here.
    alert->setAlertViewStyle(ui::AlertView::Style::PlainTextInput);
    ui::TextField* field = alert->textFieldAtIndex(0);
    field->setText(text.isNull() ? QString(QLatin1String("")) : text);
    field->setClearButtonMode(ui::TextField::ClearButtonMode::Always);
    // Read when the alert closes: it is released soon after.
    QString entered;
    const QMetaObject::Connection reading =
        QObject::connect(alert, &ui::ModalPanel::closed, alert, [&entered, field] { entered = field->text(); });
    alert->show();
    delegate.moveAlertLater(alert, focusDelay);
    const quint64 pressed = delegate.waitFor(alert);
    // Disconnecting before return stops a later closed signal from writing into entered after this
    // frame is gone.
    QObject::disconnect(reading);
    return pressed != 0 ? entered : QString();
}
