/*
 * Runs the library's alerts in two ways. The name prompts are shown with the shared instance as
 * delegate and return at once; a button press becomes the OK or cancel notification that
 * notificationNamesForTag gives for the alert's tag, the typed text riding under promptTextKey.
 * Every other alert goes through runBlocking, which binds a ModalAlertDelegate to a local
 * QEventLoop and waits for the pressed index and text. The text queries all build one Query and
 * differ only in initial text or placeholder, button titles and capitalization.
 */
#include "library/ModalAlert.h"

#include "platform/foundation/Bundle.h"
#include "library/ModalAlertDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

#include <QEventLoop>

namespace {

constexpr double keyboardDelay = 0.6;
using ns::localized;

} // namespace

// Exactly the four prompt tags have names; the empty default is how the click handler recognizes
// any other alert.
ModalAlert::PromptNames ModalAlert::notificationNamesForTag(qint64 tag)
{
    switch (tag) {
    case addFolderTag:
        return {QStringLiteral("NotificationName_addfolder_ok"), QStringLiteral("NotificationName_addfolder_cancel")};
    case renameTag:
        return {QStringLiteral("NotificationName_rename_ok"), QStringLiteral("NotificationName_rename_cancel")};
    case addFileTag:
        return {QStringLiteral("NotificationName_addfile_ok"), QStringLiteral("NotificationName_addfile_cancel")};
    case zipFileTag:
        return {QStringLiteral("NotificationName_zipfile_ok"), QStringLiteral("NotificationName_zipfile_cancel")};
    default:
        return {};
    }
}

ModalAlert* ModalAlert::shareModalAlert()
{
    // Made once and never deleted, so the delegate pointer given to every prompt stays valid.
    static ModalAlert* shared = new ModalAlert;
    return shared;
}

void ModalAlert::showNewAddFolderViewWithTag(qint64 tag, const QString& question, const QString& text,
                                             const QString& prompt, const QString& okButton,
                                             const QString& cancelButton, const QString& message)
{
    // cancelButton is passed as the cancel title, making it index 0 and okButton index 1, the
    // indexes the click handler dispatches on.
    auto* alert = new ui::AlertView(question, message, shareModalAlert(), cancelButton, {okButton});
    alert->setAlertViewStyle(ui::AlertView::Style::PlainTextInput);
    ui::TextField* field = alert->textFieldAtIndex(0);
    field->setPlaceholder(prompt);
    // Only a null text skips setText; an empty one is still set.
    if (!text.isNull())
        field->setText(text);
    field->setClearButtonMode(ui::TextField::ClearButtonMode::Always);
    // The tag is what the click handler maps back to a notification pair.
    alert->setTag(tag);
    alert->show();
}

void ModalAlert::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    const PromptNames names = notificationNamesForTag(alertView.tag());
    if (names.ok.isEmpty())
        return;
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    if (buttonIndex == 0) {
        center.postNotificationName(names.cancel);
        return;
    }
    const ui::TextField* field = alertView.textFieldAtIndex(0);
    // A missing field gives a null string, and null becomes "" below, so the OK payload always
    // carries a string even when nothing was typed.
    const QString typed = field ? field->text() : QString();
    center.postNotificationName(names.ok, nullptr,
                                {{QString::fromLatin1(promptTextKey), typed.isNull() ? QString(QLatin1String("")) : typed}});
}

std::pair<quint64, QString> ModalAlert::runBlocking(ui::AlertView* alert)
{
    QEventLoop loop;
    ModalAlertDelegate delegate(&loop);
    // The delegate is a local bound to the local loop, so it only lives while this call waits.
    alert->setDelegate(&delegate);
    alert->show();
    delegate.moveAlertLater(alert, keyboardDelay);
    const quint64 pressed = delegate.waitFor(alert);
    return {pressed, delegate.text()};
}

quint64 ModalAlert::ask(const QString& question, const QString& cancelTitle, const QStringList& buttons)
{
    // The pressed index as is, counting the cancel title as 0.
    return runBlocking(new ui::AlertView(question, QString(), nullptr, cancelTitle, buttons)).first;
}

bool ModalAlert::say(const QString& format, const QVariantList& arguments)
{
    runBlocking(new ui::AlertView(ns::StringFormat::format(format, arguments), QString(), nullptr, localized("Okay")));
    // The answer is ignored; both say overloads always return true.
    return true;
}

bool ModalAlert::say(const QString& title, const QString& message)
{
    runBlocking(new ui::AlertView(title, message, nullptr, localized("Okay")));
    return true;
}

bool ModalAlert::ask(const QString& format, const QVariantList& arguments)
{
    auto* alert = new ui::AlertView(ns::StringFormat::format(format, arguments), QString(), nullptr, QString(),
                                    {localized("Yes"), localized("No")});
    alert->setDefaultButtonIndex(1);  // without a cancel button, No is the safe answer to Return
    return runBlocking(alert).first == 0;
}

bool ModalAlert::confirm(const QString& format, const QVariantList& arguments)
{
    auto* alert = new ui::AlertView(ns::StringFormat::format(format, arguments), QString(), nullptr,
                                    localized("Cancel"), {localized("OKForCancel")});
    return runBlocking(alert).first != 0;
}

QString ModalAlert::runTextQuery(const Query& query)
{
    auto* alert = new ui::AlertView(query.question, QString(), nullptr, query.button1, {query.button2});
    alert->setAlertViewStyle(ui::AlertView::Style::PlainTextInput);
    ui::TextField* field = alert->textFieldAtIndex(0);
    field->setTag(ModalAlertDelegate::textFieldTag);
    field->setPlaceholder(query.prompt);
    field->setText(query.text);
    field->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    field->setKeyboardAppearance(ui::TextField::KeyboardAppearance::Light);
    field->setAutocapitalizes(query.capitalizesWords);
    field->setAutocorrects(false);
    const auto [index, text] = runBlocking(alert);
    // Button 0 gives a null string; any other index returns the text the delegate captured.
    return index != 0 ? text : QString();
}

QString ModalAlert::textQueryWithPrompt(const QString& question, const QString& prompt, const QString& button1,
                                        const QString& button2)
{
    // The two query forms differ in what they fill: this one a placeholder with no initial text,
    // the other an initial text with word capitalization.
    return runTextQuery({question, QString(), prompt, button1, button2, false});
}

QString ModalAlert::textQueryWithTextValue(const QString& question, const QString& textValue, const QString& button1,
                                           const QString& button2)
{
    return runTextQuery({question, textValue, QString(), button1, button2, true});
}

QString ModalAlert::askWithTextPrompt(const QString& question, const QString& prompt, const QString& button1,
                                      const QString& button2)
{
    return textQueryWithPrompt(question, prompt, button1, button2);
}

QString ModalAlert::askWithTextPrompt(const QString& question, const QString& prompt)
{
    // Cancel is button1, index 0, so Cancel answers null.
    return textQueryWithPrompt(question, prompt, localized("Cancel"), localized("OKForCancel"));
}

QString ModalAlert::askWithText(const QString& question, const QString& text)
{
    return textQueryWithTextValue(question, text, localized("Cancel"), localized("OKForCancel"));
}

QString ModalAlert::showAddFolderViewWithTag(qint64, const QString& question, const QString& text,
                                             const QString& prompt, const QString& okButton,
                                             const QString& cancelButton)
{
    // The tag is ignored, a null text becomes "", and cancelButton goes first so it is index 0;
    // only okButton returns the typed text.
    return runTextQuery({question, text.isNull() ? QString(QLatin1String("")) : text, prompt, cancelButton, okButton, false});
}
