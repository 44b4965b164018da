#pragma once

#include "platform/ui/AlertViewDelegate.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ui {
class AlertView;
}

// The library's one-line name prompt, which does not block: its answer is posted as the
// OK or Cancel notification of the prompt's tag (the OK one with the text exactly as
// typed), and the requester decides what to make of it. Beside it a family of alerts
// that block in a nested event loop until a button is pressed and return the answer;
// their titles are string-table keys. Main thread only.
class ModalAlert : public QObject, public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 addFolderTag = 222222;
    static constexpr qint64 renameTag = 222223;
    static constexpr qint64 addFileTag = 222224;
    static constexpr qint64 zipFileTag = 222225;
    // The payload key of the typed text in an OK notification.
    static constexpr char promptTextKey[] = "text";

    struct PromptNames {
        QString ok;
        QString cancel;
    };
    // The notification pair of a prompt tag; empty names for any other tag.
    static PromptNames notificationNamesForTag(qint64 tag);

    // The instance every name prompt answers to, made on first use.
    static ModalAlert* shareModalAlert();

    // Shows the prompt (cancelButton is index 0, okButton index 1) and returns at once;
    // a null text leaves the field empty. A prompt that asks again says why in its message.
    static void showNewAddFolderViewWithTag(qint64 tag, const QString& question, const QString& text,
                                            const QString& prompt, const QString& okButton,
                                            const QString& cancelButton, const QString& message = QString());
    // Posts the pair's OK name with the field's text for any button but 0, else the
    // cancel name; nothing for a tag outside the four.
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;

    // Blocking alerts.
    // The cancel title first, then the others; the pressed index.
    static quint64 ask(const QString& question, const QString& cancelTitle, const QStringList& buttons);
    // "Okay" only.
    static bool say(const QString& format, const QVariantList& arguments = {});
    static bool say(const QString& title, const QString& message);
    // "Yes" (index 0) and "No": true for "Yes".
    static bool ask(const QString& format, const QVariantList& arguments = {});
    // "Cancel" and "OKForCancel": true for "OKForCancel".
    static bool confirm(const QString& format, const QVariantList& arguments = {});
    // The typed text after any button but 0; nil after button 0 or for an empty field.
    static QString textQueryWithPrompt(const QString& question, const QString& prompt, const QString& button1,
                                       const QString& button2);
    static QString textQueryWithTextValue(const QString& question, const QString& textValue, const QString& button1,
                                          const QString& button2);
    static QString askWithTextPrompt(const QString& question, const QString& prompt, const QString& button1,
                                     const QString& button2);
    static QString askWithTextPrompt(const QString& question, const QString& prompt);
    static QString askWithText(const QString& question, const QString& text);
    // The blocking form of the name prompt; the tag is not applied.
    static QString showAddFolderViewWithTag(qint64 tag, const QString& question, const QString& text,
                                            const QString& prompt, const QString& okButton,
                                            const QString& cancelButton);

private:
    ModalAlert() = default;

    struct Query {
        QString question;
        QString text;
        QString prompt;
        QString button1;
        QString button2;
        bool capitalizesWords = false;
    };

    // Shows the alert and waits for its button; the delegate's index and text.
    static std::pair<quint64, QString> runBlocking(ui::AlertView* alert);
    static QString runTextQuery(const Query& query);
};
