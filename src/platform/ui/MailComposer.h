#pragma once

#include "platform/foundation/MailMessage.h"
#include "platform/ui/NavigationController.h"

#include <QStringList>

namespace ui {

class BarButtonItem;
class MailComposeDelegate;
class MailComposeForm;

// The mail compose sheet: To, Cc and Subject, the body (HTML or plain text), the names
// of the attachments, and Cancel and Send in its bar. This machine has no mail account:
// whether one counts as configured is the setting "canSendMail", and Send writes the
// RFC 5322 message through the desktop into the outbox (Library/Outbox/), from the
// setting "mailFrom" or the local user. Send waits for a recipient, and for To and Cc
// to read as address lists; until they do, the sheet says what is wrong with them. The delegate hears
// the result and dismisses the sheet; with no delegate the sheet dismisses itself.
class MailComposer : public NavigationController {
    Q_OBJECT
public:
    enum class Result { Cancelled, Sent, Failed };

    static bool canSendMail();
    // The sender of a sent mail.
    static QString senderAddress();

    explicit MailComposer(QObject* parent = nullptr);

    MailComposeDelegate* mailComposeDelegate() const { return delegate_; }
    void setMailComposeDelegate(MailComposeDelegate* delegate) { delegate_ = delegate; }  // not owned

    void setToRecipients(const QStringList& recipients);
    void setCcRecipients(const QStringList& recipients);
    void setSubject(const QString& subject);
    void setMessageBody(const QString& body, bool isHTML);
    void addAttachmentData(const QByteArray& data, const QString& mimeType, const QString& fileName);

    // The mail as the sheet holds it now, with what the user typed.
    ns::MailMessage message() const;

    MailComposeForm* form() const { return form_; }
    BarButtonItem* sendItem() const { return sendItem_; }
    BarButtonItem* cancelItem() const { return cancelItem_; }

private:
    void send();
    void finish(Result result, const QString& error);
    void refreshSendItem();
    static QStringList addresses(const QString& typed);
    QString addressProblem() const;

    MailComposeDelegate* delegate_ = nullptr;
    MailComposeForm* form_;
    BarButtonItem* sendItem_;
    BarButtonItem* cancelItem_;
    QString originalBody_;
    bool bodyIsHtml_ = false;
    QList<ns::MailMessage::Attachment> attachments_;
};

} // namespace ui
