/*
 * Fills in a MailComposer sheet, sends it to a DesktopRecorder and reads the raw message back with
 * small MIME helpers. parsePart splits headers from body, partsOf cuts a multipart body at its
 * boundary, and decodeWords and parameter read encoded header values. The tests check headers,
 * encodings, attachments byte for byte, CRLF line ends and line length, line breaks inside values,
 * set and typed addresses with their on-sheet notes, delegate results and the canSendMail setting.
 * The outbox test swaps in a SystemDesktop to check the files it writes.
 */
#include "UiTestSupport.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeDelegate.h"
#include "platform/ui/MailComposeForm.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/SystemDesktop.h"
#include "platform/ui/TextField.h"
#include "support/DesktopRecorder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

namespace {

using ui::MailComposer;

// One part of a MIME message: its headers, unfolded, by lower-case name, and its body.
struct MimePart {
    // Keys are lower-cased header names; a header that repeats keeps only its last value.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

MimePart parsePart(const QByteArray& text)
{
    MimePart part;
    // Headers end at the first empty line, CRLF CRLF, and the body starts four bytes after it.
    const qsizetype end = text.indexOf("\r\n\r\n");
    const QByteArray head = text.left(end);
    part.body = text.mid(end + 4);
    QByteArray unfolded = head;
    // A CRLF followed by a blank is a folded continuation, so it becomes one blank before lines
    // are split. The '\r' left at each line end is removed by trimmed().
    unfolded.replace("\r\n ", " ");
    for (const QByteArray& line : unfolded.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype colon = trimmed.indexOf(':');
        // Lines with no colon, or a colon at the start, carry no header name and are skipped.
        if (colon > 0)
            part.headers.insert(trimmed.left(colon).toLower(), trimmed.mid(colon + 1).trimmed());
    }
    return part;
}

// The text of RFC 2047 words ("=?UTF-8?B?...?=" with blanks between them).
QString decodeWords(const QByteArray& value)
{
    // Only base64 UTF-8 words are read, and any text between or around them, such as an address
    // after a name, is dropped. The bytes of all words are joined before decoding, so a character
    // split across two words still comes out whole.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    QByteArray bytes;
    auto matches = word.globalMatch(QString::fromLatin1(value));
    while (matches.hasNext())
        bytes += QByteArray::fromBase64(matches.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

QByteArray parameter(const QByteArray& header, const QByteArray& name)
{
    // Reads only a quoted value, name="value"; an unquoted one gives an empty result.
    const QRegularExpression pattern(QStringLiteral("%1=\"([^\"]*)\"").arg(QString::fromLatin1(name)));
    return pattern.match(QString::fromUtf8(header)).captured(1).toUtf8();
}

QList<MimePart> partsOf(const MimePart& message)
{
    // Parts are delimited by "--" plus the boundary, and the last part by that delimiter with "--"
    // added.
    const QByteArray boundary = "--" + parameter(message.headers.value("content-type"), "boundary");
    QList<MimePart> parts;
    const QList<QByteArray> pieces = message.body.split('\n');
    QByteArray current;
    bool inside = false;
    for (const QByteArray& line : pieces) {
        const QByteArray bare = line.trimmed();
        if (bare == boundary || bare == boundary + "--") {
            if (inside)
                parts.append(parsePart(current));
            current.clear();
            // The closing delimiter leaves inside false, so text after it is dropped, as is text
            // before the first delimiter.
            inside = bare == boundary;
            continue;
        }
        if (inside)
            current += line + '\n';
    }
    return parts;
}

// Keeps each result and the last error text, and dismisses the sheet at once so that the presenter
// is left empty.
class RecordingMailDelegate : public ui::MailComposeDelegate {
public:
    QList<MailComposer::Result> results;
    QString error;

    void mailComposeControllerDidFinish(MailComposer& composer, MailComposer::Result result, const QString& text) override
    {
        results.append(result);
        error = text;
        composer.dismissViewControllerAnimated(false);
    }
};

// Each byte value from 0 to 255, three times over (768 bytes), so the base64 round trip is checked
// for every value.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int round = 0; round < 3; ++round) {
        for (int value = 0; value < 256; ++value)
            bytes.append(char(value));
    }
    return bytes;
}

// A compose sheet presented in a shown window, sending to a recorder.
class MailComposerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the recorder exists before the window and the
    // composer.
    DesktopRecorder desktop;
    std::unique_ptr<ui::Window> window = shownWindow();
    ui::ViewController* root = new ui::ViewController;
    MailComposer* composer = new MailComposer;
    RecordingMailDelegate delegate;

    void SetUp() override
    {
        // The sent From header is taken from this setting.
        ns::AppSettings::setValue(QStringLiteral("mailFrom"), QStringLiteral("reader@quilmet.example"));
        window->setRootViewController(root);
        composer->setMailComposeDelegate(&delegate);
        root->presentViewController(composer, false);
    }
    // The setting is set back to undefined so the next test starts without a sender.
    void TearDown() override { ns::AppSettings::setValue(QStringLiteral("mailFrom"), QJsonValue(QJsonValue::Undefined)); }

    // Sending must record exactly one mail. With none, an empty part is returned so the checks
    // fail instead of reading past the list.
    MimePart sentMessage()
    {
        composer->sendItem()->trigger();
        EXPECT_EQ(desktop.mails.size(), 1);
        return desktop.mails.isEmpty() ? MimePart() : parsePart(desktop.mails.first());
    }
};

TEST_F(MailComposerTest, SentMailIsAWholeMimeMessageWithItsAttachments)
{
    const QByteArray binary = everyByte();
    // The second name is not ASCII, so it goes out as an encoded word while its address stays
    // plain.
    composer->setToRecipients({QStringLiteral("ann@example.org"), QStringLiteral("Jörg Brückner <joerg@example.de>")});
    composer->setCcRecipients({QStringLiteral("cc@example.org")});
    composer->setSubject(QStringLiteral("Überprüfung der Größe — ein sehr langer Betreff, der über mehrere Wörter geht"));
    composer->setMessageBody(QStringLiteral("<p>Hallo <b>Welt</b></p>"), true);
    composer->addAttachmentData(binary, QStringLiteral("application/octet-stream"), QStringLiteral("data \"raw\".bin"));
    composer->addAttachmentData("%PDF-1.4", QStringLiteral("application/pdf"), QStringLiteral("Résumé.pdf"));
    const MimePart message = sentMessage();
    ASSERT_EQ(delegate.results, (QList<MailComposer::Result>{MailComposer::Result::Sent}));

    EXPECT_EQ(message.headers.value("from"), "reader@quilmet.example");
    EXPECT_TRUE(message.headers.value("to").startsWith("ann@example.org, "));
    EXPECT_EQ(decodeWords(message.headers.value("to")), QStringLiteral("Jörg Brückner"));
    EXPECT_TRUE(message.headers.value("to").endsWith(" <joerg@example.de>"));
    EXPECT_EQ(message.headers.value("cc"), "cc@example.org");
    EXPECT_TRUE(message.headers.value("subject").startsWith("=?UTF-8?B?"));
    EXPECT_EQ(decodeWords(message.headers.value("subject")),
              QStringLiteral("Überprüfung der Größe — ein sehr langer Betreff, der über mehrere Wörter geht"));
    EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(message.headers.value("date")).mid(5), Qt::RFC2822Date).isValid());
    // The message id is hex digits and hyphens at the sender's domain, inside angle brackets.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[0-9a-f-]+@quilmet\\.example>$"))
                    .match(QString::fromLatin1(message.headers.value("message-id"))).hasMatch());
    EXPECT_EQ(message.headers.value("mime-version"), "1.0");
    EXPECT_TRUE(message.headers.value("content-type").startsWith("multipart/mixed; boundary=\""));

    const QList<MimePart> parts = partsOf(message);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].headers.value("content-type"), "text/html; charset=UTF-8");
    EXPECT_EQ(QByteArray::fromBase64(parts[0].body), QByteArrayLiteral("<p>Hallo <b>Welt</b></p>"));
    EXPECT_TRUE(parts[1].headers.value("content-type").startsWith("application/octet-stream;"));
    // Quotes in the file name are escaped with a backslash inside the quoted value.
    EXPECT_EQ(parts[1].headers.value("content-disposition"), "attachment; filename=\"data \\\"raw\\\".bin\"");
    EXPECT_EQ(parts[1].headers.value("content-transfer-encoding"), "base64");
    EXPECT_EQ(QByteArray::fromBase64(parts[1].body), binary) << "the attachment comes back byte for byte";
    // The non-ASCII name appears in the disposition as percent-encoded UTF-8 and in the
    // content-type name as an encoded word.
    EXPECT_EQ(parts[2].headers.value("content-disposition"), "attachment; filename*=UTF-8''R%C3%A9sum%C3%A9.pdf");
    EXPECT_EQ(decodeWords(parameter(parts[2].headers.value("content-type"), "name")), QStringLiteral("Résumé.pdf"));
    EXPECT_EQ(QByteArray::fromBase64(parts[2].body), "%PDF-1.4");

    // Lines are split on '\n', so each must keep its '\r'; a limit of 79 bytes allows 78
    // characters plus that '\r'.
    for (const QByteArray& line : desktop.mails.first().split('\n')) {
        EXPECT_TRUE(line.isEmpty() || line.endsWith('\r')) << "every line ends in CRLF";
        EXPECT_LE(line.size(), 79) << line.toStdString();
    }
}

TEST_F(MailComposerTest, PlainBodyWithoutAttachmentIsOnePart)
{
    composer->setToRecipients({QStringLiteral("ann@example.org")});
    composer->setSubject(QStringLiteral("Plain subject"));
    // With a plain body and no attachment, the message itself is the single text part, and its
    // body is base64.
    composer->setMessageBody(QStringLiteral("Zeile eins\nZeile zwei"), false);
    const MimePart message = sentMessage();
    EXPECT_EQ(message.headers.value("subject"), "Plain subject");
    EXPECT_EQ(message.headers.value("content-type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(message.body)), QStringLiteral("Zeile eins\nZeile zwei"));
}

TEST_F(MailComposerTest, LineBreaksInValuesAddNoHeader)
{
    // Each value carries a CRLF followed by what would read as a new header, and none of them may
    // start a line of the sent mail.
    composer->setToRecipients({QStringLiteral("\"Ann\r\nBcc: spy@example.org\" <ann@example.org>")});
    composer->setSubject(QStringLiteral("Hello\r\nBcc: spy@example.org"));
    composer->addAttachmentData("x", QStringLiteral("text/plain\r\nX-Evil: 1"), QStringLiteral("a\r\nX-Evil: 2.txt"));
    composer->sendItem()->trigger();
    ASSERT_EQ(desktop.mails.size(), 1);
    for (const QByteArray& line : desktop.mails.first().split('\n')) {
        EXPECT_FALSE(line.startsWith("Bcc:")) << line.toStdString();
        EXPECT_FALSE(line.startsWith("X-Evil:")) << line.toStdString();
    }
}

TEST_F(MailComposerTest, WhatTheUserTypesIsSent)
{
    EXPECT_FALSE(composer->sendItem()->isEnabled()) << "nobody to send to yet";
    composer->form()->toField()->becomeFirstResponder();
    // A semicolon separates addresses as a comma does, and one readable recipient is enough to
    // enable Send.
    QTest::keyClicks(composer->form()->toField()->lineEdit(), QStringLiteral("bob@example.org; eve@example.org"));
    EXPECT_TRUE(composer->sendItem()->isEnabled());
    composer->setMessageBody(QStringLiteral("Original"), false);
    composer->form()->bodyEditor()->setFocus();
    // The typed keys land before the body set earlier, and both together make up the sent text.
    QTest::keyClicks(composer->form()->bodyEditor(), QStringLiteral("Edited "));
    const ns::MailMessage mail = composer->message();
    EXPECT_EQ(mail.to, (QStringList{"bob@example.org", "eve@example.org"}));
    EXPECT_EQ(mail.body, QStringLiteral("Edited Original"));
}

TEST_F(MailComposerTest, QuotedNamesWithCommasKeepTheirAddress)
{
    // An entry set in code stays one address even with an unquoted comma in its name, and it is
    // quoted when sent.
    composer->setToRecipients({QStringLiteral("Doe, John <jd@x.org>"), QStringLiteral("ann@example.org")});
    composer->form()->ccField()->becomeFirstResponder();
    // Typed text is parsed: the quoted name keeps its comma, the comment "(boss)" is dropped, and
    // the group "Team:" yields only its member.
    QTest::keyClicks(composer->form()->ccField()->lineEdit(), QStringLiteral("\"Roe, Jane\" <jr@x.org> (boss), Team: t@x.org;"));
    EXPECT_EQ(composer->message().to, (QStringList{"Doe, John <jd@x.org>", "ann@example.org"}));
    EXPECT_EQ(composer->message().cc, (QStringList{"Roe, Jane <jr@x.org>", "t@x.org"}));
    const MimePart message = sentMessage();
    EXPECT_EQ(message.headers.value("to"), "\"Doe, John\" <jd@x.org>, ann@example.org");
    EXPECT_EQ(message.headers.value("cc"), "\"Roe, Jane\" <jr@x.org>, t@x.org");
}

struct TypedProblem {
    const char* field;
    const char* typed;
    const char* told;
};

TEST_F(MailComposerTest, AddressesThatCannotBeReadAreRefusedOnTheSheet)
{
    // When typed, the unquoted comma that setToRecipients accepted splits the text, leaving "Doe"
    // standing alone as an address.
    const TypedProblem problems[] = {
        {"to", "Doe, John <jd@x.org>", "The To addresses cannot be read: “Doe” is not a mail address."},
        {"to", "ann@example.org, \"Bob <bob@x.org>", "The To addresses cannot be read: a quotation mark is not closed."},
        {"cc", "a@x.org b@x.org", "The Cc addresses cannot be read: a comma is missing before “b@x.org”."},
    };
    ui::Label* note = composer->form()->addressProblemLabel();
    for (const TypedProblem& problem : problems) {
        SCOPED_TRACE(problem.typed);
        // Each case starts from a readable To and an empty Cc, and selectAll makes the typing
        // replace the field's text.
        composer->setToRecipients({QStringLiteral("ann@example.org")});
        composer->setCcRecipients({});
        ui::TextField* field = QByteArray(problem.field) == "to" ? composer->form()->toField() : composer->form()->ccField();
        field->becomeFirstResponder();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), QString::fromUtf8(problem.typed));
        EXPECT_FALSE(composer->sendItem()->isEnabled());
        EXPECT_FALSE(note->isHidden());
        EXPECT_EQ(note->text(), QString::fromUtf8(problem.told));
        // While the note shows, Send does nothing: no mail is recorded and the delegate is not
        // called.
        composer->sendItem()->trigger();
        EXPECT_TRUE(desktop.mails.isEmpty());
        EXPECT_TRUE(delegate.results.isEmpty());
    }
    composer->setCcRecipients({QStringLiteral("cc@example.org")});
    EXPECT_TRUE(note->isHidden()) << "a list that reads takes the note away";
    EXPECT_TRUE(composer->sendItem()->isEnabled());
}

TEST_F(MailComposerTest, AttachmentNamesShowOnTheSheet)
{
    EXPECT_TRUE(composer->form()->attachmentsLabel()->isHidden());
    composer->addAttachmentData(QByteArray(2048, 'x'), QStringLiteral("text/plain"), QStringLiteral("notes.txt"));
    EXPECT_FALSE(composer->form()->attachmentsLabel()->isHidden());
    // 2048 bytes is shown as 2.00 KiB.
    EXPECT_EQ(composer->form()->attachmentsLabel()->text(), QStringLiteral("notes.txt (2.00 KiB)"));
}

TEST_F(MailComposerTest, EveryEndIsToldToTheDelegate)
{
    composer->cancelItem()->trigger();
    EXPECT_EQ(delegate.results, (QList<MailComposer::Result>{MailComposer::Result::Cancelled}));
    EXPECT_TRUE(desktop.mails.isEmpty());
    // The recording delegate's dismissal leaves the root with nothing presented.
    EXPECT_EQ(root->presentedViewController(), nullptr);

    auto* second = new MailComposer;
    second->setMailComposeDelegate(&delegate);
    second->setToRecipients({QStringLiteral("ann@example.org")});
    root->presentViewController(second, false);
    // A refusing recorder makes the send end as Failed, with error text passed to the delegate.
    desktop.answer = false;
    second->sendItem()->trigger();
    EXPECT_EQ(delegate.results.last(), MailComposer::Result::Failed);
    EXPECT_FALSE(delegate.error.isEmpty());
}

TEST(MailSettings, CanSendMailIsTheSetting)
{
    EXPECT_FALSE(MailComposer::canSendMail()) << "no mail account is configured in the bundle";
    ns::AppSettings::setValue(QStringLiteral("canSendMail"), true);
    EXPECT_TRUE(MailComposer::canSendMail());
    ns::AppSettings::setValue(QStringLiteral("canSendMail"), QJsonValue(QJsonValue::Undefined));
    EXPECT_FALSE(MailComposer::canSendMail());
    EXPECT_TRUE(MailComposer::senderAddress().contains(QLatin1Char('@')));
}

TEST(MailOutbox, MailsSentAtOnceNeverShareAName)
{
    // A SystemDesktop writes mails to the outbox directory; the previous desktop is restored
    // before the files are read.
    ui::SystemDesktop system;
    ui::Desktop* previous = &ui::Desktop::current();
    ui::Desktop::setCurrent(&system);
    // The millisecond stamp in the subject picks out this run's mails among files left there by
    // earlier runs.
    const QString subject = QStringLiteral("outbox-%1").arg(QDateTime::currentMSecsSinceEpoch());
    for (int mail = 0; mail < 3; ++mail) {
        MailComposer composer;
        composer.setToRecipients({QStringLiteral("ann@example.org")});
        composer.setSubject(subject);
        composer.setMessageBody(QString::number(mail), false);
        composer.sendItem()->trigger();
    }
    ui::Desktop::setCurrent(previous);
    QStringList bodies;
    const QDir outbox(ns::Container::outboxPath());
    for (const QString& name : outbox.entryList(QDir::Files)) {
        QFile file(outbox.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const MimePart message = parsePart(file.readAll());
        // The subject is ASCII and so goes out unencoded, which lets the raw header be compared
        // directly.
        if (message.headers.value("subject") == subject.toLatin1())
            bodies.append(QString::fromUtf8(QByteArray::fromBase64(message.body)));
    }
    bodies.sort();
    // Three mails sent back to back must leave three files with one body each; sorting removes any
    // dependence on the order of the file names.
    EXPECT_EQ(bodies, (QStringList{"0", "1", "2"}));
}

} // namespace
