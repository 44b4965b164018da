/*
 * Wires the compose form into a navigation sheet. The constructor pushes the form and puts Cancel
 * and Send in its bar. Each edit of To or Cc reruns refreshSendItem, and each Subject edit
 * retitles the page. Recipient setters write lists through MailAddressList::format, and
 * refreshSendItem parses that text back to decide the problem note and whether Send is enabled. On
 * Send, message() assembles the mail from the fields, the body and the attachments, and the
 * desktop takes its bytes. finish hands the result to the delegate, or dismisses the sheet when
 * there is none.
 */
#include "platform/ui/MailComposer.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/MailAddressList.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MailComposeDelegate.h"
#include "platform/ui/MailComposeForm.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

#include <QLocale>
#include <QSysInfo>
#include <QTextEdit>

namespace ui {

// Whether mail counts as configured comes only from the stored setting.
bool MailComposer::canSendMail()
{
    return ns::AppSettings::boolForKey(QStringLiteral("canSendMail"));
}

QString MailComposer::senderAddress()
{
    // A configured "mailFrom" wins; otherwise the address is the USER variable and the host name,
    // so user u1 on host h1 gives u1@h1, and an empty host name gives u1@localhost.
    const QString configured = ns::AppSettings::stringForKey(QStringLiteral("mailFrom"));
    if (!configured.isEmpty())
        return configured;
    const QString user = qEnvironmentVariable("USER", QStringLiteral("quilmet"));
    const QString host = QSysInfo::machineHostName();
    return user + QLatin1Char('@') + (host.isEmpty() ? QStringLiteral("localhost") : host);
}

MailComposer::MailComposer(QObject* parent)
    : NavigationController(nullptr, parent), form_(new MailComposeForm(this))
{
    // The form's page is built before anything below reaches its fields.
    form_->view();
    pushViewController(form_, false);
    // Cancel finishes with no error text.
    cancelItem_ = new BarButtonItem(QStringLiteral("Cancel"), this, [this](BarButtonItem*) {
        finish(Result::Cancelled, QString());
    });
    sendItem_ = new BarButtonItem(QStringLiteral("Send"), this, [this](BarButtonItem*) { send(); });
    form_->navigationItem()->setLeftBarButtonItem(cancelItem_);
    form_->navigationItem()->setRightBarButtonItem(sendItem_);
    // Only To and Cc edits rerun the address check; Subject edits change only the title.
    form_->toField()->addTarget(this, [this](Control*) { refreshSendItem(); }, Control::EditingChanged);
    form_->ccField()->addTarget(this, [this](Control*) { refreshSendItem(); }, Control::EditingChanged);
    form_->subjectField()->addTarget(this, [this](Control*) {
        form_->setTitle(form_->subjectField()->text().isEmpty() ? QStringLiteral("New Message") : form_->subjectField()->text());
    }, Control::EditingChanged);
    // Runs once at the start, so Send begins disabled while To holds no address.
    refreshSendItem();
}

void MailComposer::setToRecipients(const QStringList& recipients)
{
    form_->toField()->setText(ns::MailAddressList::format(recipients));
    // The check reruns here after a programmatic change of the recipients.
    refreshSendItem();
}

void MailComposer::setCcRecipients(const QStringList& recipients)
{
    form_->ccField()->setText(ns::MailAddressList::format(recipients));
    refreshSendItem();
}

void MailComposer::setSubject(const QString& subject)
{
    form_->subjectField()->setText(subject);
    form_->setTitle(subject.isEmpty() ? QStringLiteral("New Message") : subject);
}

void MailComposer::setMessageBody(const QString& body, bool isHTML)
{
    // The given body is kept so that an unedited message sends exactly it, not the editor's
    // re-serialised text.
    originalBody_ = body;
    bodyIsHtml_ = isHTML;
    QTextEdit* editor = form_->bodyEditor();
    if (isHTML)
        editor->setHtml(body);
    else
        editor->setPlainText(body);
    // Cleared after loading, so that message() sees the document as modified only after the user's
    // own edits.
    editor->document()->setModified(false);
}

void MailComposer::addAttachmentData(const QByteArray& data, const QString& mimeType, const QString& fileName)
{
    attachments_.append({data, mimeType, fileName});
    // The note is rebuilt from every attachment each time, each name followed by its size in the C
    // locale's data-size format.
    QStringList names;
    for (const ns::MailMessage::Attachment& attachment : attachments_)
        names.append(QStringLiteral("%1 (%2)").arg(attachment.fileName, QLocale::c().formattedDataSize(attachment.data.size())));
    form_->setAttachmentNames(names);
}

QStringList MailComposer::addresses(const QString& typed)
{
    // Text that does not parse gives an empty list, the same as no addresses.
    return ns::MailAddressList::parse(typed).value_or(QStringList());
}

QString MailComposer::addressProblem() const
{
    // To is checked before Cc, and the first field that fails to parse is the one named in the
    // note.
    for (const auto& [caption, field] : {std::pair{QStringLiteral("To"), form_->toField()},
                                         std::pair{QStringLiteral("Cc"), form_->ccField()}}) {
        QString error;
        if (!ns::MailAddressList::parse(field->text(), &error))
            return QStringLiteral("The %1 addresses cannot be read: %2.").arg(caption, error);
    }
    return QString();
}

ns::MailMessage MailComposer::message() const
{
    ns::MailMessage mail;
    mail.from = senderAddress();
    mail.to = addresses(form_->toField()->text());
    mail.cc = addresses(form_->ccField()->text());
    mail.subject = form_->subjectField()->text();
    const QTextEdit* editor = form_->bodyEditor();
    // The body goes as it was given unless the user changed it.
    const bool edited = editor->document()->isModified();
    // An edited body is read back in the kind it was given: toHtml for HTML, toPlainText
    // otherwise.
    mail.body = !edited ? originalBody_ : bodyIsHtml_ ? editor->toHtml() : editor->toPlainText();
    mail.bodyIsHtml = bodyIsHtml_;
    mail.attachments = attachments_;
    return mail;
}

// Addresses that cannot be read are never sent: the sheet says what is wrong.
void MailComposer::refreshSendItem()
{
    const QString problem = addressProblem();
    form_->setAddressProblem(problem);
    // Send needs both no problem and at least one To address; an empty To disables it without
    // showing a note.
    sendItem_->setEnabled(problem.isEmpty() && !addresses(form_->toField()->text()).isEmpty());
}

void MailComposer::send()
{
    // Ignores a press that reaches send while Send is disabled.
    if (!sendItem_->isEnabled())
        return;
    // The result depends only on whether the desktop accepted the message's bytes.
    if (Desktop::current().sendMail(message().toBytes()))
        finish(Result::Sent, QString());
    else
        finish(Result::Failed, QStringLiteral("The message could not be put into the outbox"));
}

void MailComposer::finish(Result result, const QString& error)
{
    // With a delegate the sheet is not dismissed here; that is left to the delegate.
    if (delegate_)
        delegate_->mailComposeControllerDidFinish(*this, result, error);
    else
        dismissViewControllerAnimated(true);
}

} // namespace ui
