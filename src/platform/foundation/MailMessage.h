#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace ns {

// One mail as RFC 5322 text: the headers (From, To, Cc, Subject, Date, Message-ID,
// MIME-Version), then the body; with attachments it is multipart/mixed, the body
// first and each attachment in base64 under its MIME type and file name. Texts that
// are not ASCII are encoded (RFC 2047 words in headers, RFC 2231 file names), and line
// breaks in header values are taken out, so that no value can add a header.
struct MailMessage {
    struct Attachment {
        QByteArray data;
        QString mimeType;
        QString fileName;
    };

    QString from;
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    bool bodyIsHtml = false;
    QList<Attachment> attachments;
    QDateTime date;  // now, when not set

    // The message with CRLF line ends.
    QByteArray toBytes() const;

    // The text as it goes into a header: as it is when ASCII, else "=?UTF-8?B?...?="
    // words folded onto continuation lines, each line within 78 characters; the first
    // line already holds `usedOnFirstLine` characters (the header's name, say).
    static QByteArray encodedHeaderText(const QString& text, qsizetype usedOnFirstLine = 0);
    // "Tue, 16 Dec 2025 06:10:59 +0100".
    static QByteArray formatDate(const QDateTime& date);
};

} // namespace ns
