/*
 * Serializes a MailMessage into CRLF-terminated RFC 5322 bytes. toBytes builds the headers with
 * header(): addressList and mailbox for the address fields, encodedHeaderText for the subject and
 * for names, formatDate and domainOf for Date and Message-ID. It then appends either a single
 * base64 body part or a multipart/mixed sequence of the body part and one part per attachment.
 * Each header text taken from the message's fields passes through oneLine first, and non-ASCII
 * text is encoded, so no value can spill onto a line of its own.
 */
#include "platform/foundation/MailMessage.h"

#include <QLocale>
#include <QUuid>

namespace ns {

namespace {

constexpr qsizetype base64LineLength = 76;
constexpr qsizetype foldedLineLength = 78;
constexpr qsizetype wordFrameLength = 12;  // "=?UTF-8?B?" and "?="

// The most bytes whose encoded word fits in a line that has `room` characters left.
qsizetype wordBytesFor(qsizetype room)
{
    // Every 3 bytes become 4 base64 characters. With usedOnFirstLine 9 the room is 69, so (69 −
    // 12) / 4 × 3 = 42 bytes, which make a 68-character word. On continuation lines the room is
    // 77, giving 48 bytes and a 76-character word. The floor of 3 leaves room for at least one
    // character of up to 3 bytes.
    return qMax<qsizetype>(3, (room - wordFrameLength) / 4 * 3);
}

const QByteArray crlf = QByteArrayLiteral("\r\n");

bool isPlainAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// Control characters (line breaks among them) would end the header early.
QString oneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text)
        line.append(c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char(' ') : c);
    // simplified() then collapses runs of whitespace and trims the ends, so "a\r\nb" becomes "a
    // b".
    return line.simplified();
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    lines.reserve(encoded.size() + encoded.size() / base64LineLength * 2 + 2);
    // Each line holds at most 76 base64 characters and ends in CRLF; empty data gives no lines at
    // all.
    for (qsizetype at = 0; at < encoded.size(); at += base64LineLength)
        lines += encoded.mid(at, base64LineLength) + crlf;
    return lines;
}

QByteArray header(const char* name, const QByteArray& value)
{
    return QByteArray(name) + ": " + value + crlf;
}

QByteArray quoted(const QString& text)
{
    QByteArray value = text.toUtf8();
    // Backslashes are escaped before quotes, so the backslash put before a quote is not doubled.
    value.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + value + '"';
}

// "Name <address>" gets its name encoded; the address itself stays as typed.
QByteArray mailbox(const QString& typed)
{
    const QString address = oneLine(typed);
    const qsizetype open = address.lastIndexOf(QLatin1Char('<'));
    // Without a name before a final "<...>", the whole text goes out as typed.
    if (open <= 0 || !address.endsWith(QLatin1Char('>')))
        return address.toUtf8();
    QString name = address.left(open).trimmed();
    // Quotes the typist put around the name are removed; an ASCII name is then quoted afresh and
    // any other name encoded.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    // Four characters: the header's name is "To" or "Cc"; a later address folds onto a line of its own.
    const QByteArray shownName = isPlainAscii(name) ? quoted(name) : MailMessage::encodedHeaderText(name, 4);
    return shownName + ' ' + address.mid(open).toUtf8();
}

// A long list folds onto continuation lines.
QByteArray addressList(const QStringList& addresses)
{
    QByteArray list;
    // Counts from 4, the "To: " that comes before the list.
    qsizetype lineLength = 4;
    for (const QString& address : addresses) {
        const QByteArray one = mailbox(address);
        // A blank entry is empty after oneLine and is left out, with no stray comma.
        if (one.isEmpty())
            continue;
        if (!list.isEmpty()) {
            // At length 60, a 20-byte mailbox gives 60 + 2 + 20 = 82 > 78, so it goes on a
            // continuation line that then measures 1 + 20 = 21.
            const bool folds = lineLength + 2 + one.size() > foldedLineLength;
            list += folds ? ",\r\n " : ", ";
            lineLength = folds ? 1 : lineLength + 2;
        }
        list += one;
        lineLength += one.size();
    }
    return list;
}

// RFC 2231: UTF-8 with every byte outside the token characters as %XX.
QByteArray extendedParameter(const QString& text)
{
    return "UTF-8''" + text.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
}

QByteArray fileNameParameters(const QString& fileName)
{
    const QString name = oneLine(fileName);
    if (isPlainAscii(name))
        return "; filename=" + quoted(name);
    return "; filename*=" + extendedParameter(name);
}

QByteArray nameParameter(const QString& fileName, qsizetype usedOnFirstLine)
{
    const QString name = oneLine(fileName);
    // Non-ASCII names go in as encoded words inside the quotes, with the first word's room set by
    // the line's length so far plus the parameter's opening.
    return "; name=" + (isPlainAscii(name) ? quoted(name) : '"' + MailMessage::encodedHeaderText(name, usedOnFirstLine + 9) + '"');
}

QByteArray domainOf(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    QString domain = at < 0 ? QString() : address.mid(at + 1);
    domain.remove(QLatin1Char('>'));
    domain = oneLine(domain);
    return domain.isEmpty() || !isPlainAscii(domain) || domain.contains(QLatin1Char(' ')) ? QByteArrayLiteral("localhost")
                                                                                           : domain.toLatin1();
}

QByteArray bodyPart(const QString& body, bool isHtml)
{
    const QByteArray type = isHtml ? "text/html" : "text/plain";
    return header("Content-Type", type + "; charset=UTF-8") + header("Content-Transfer-Encoding", "base64") + crlf
        + base64Lines(body.toUtf8());
}

QByteArray attachmentPart(const MailMessage::Attachment& attachment)
{
    const QString type = oneLine(attachment.mimeType);
    // An empty or non-ASCII type falls back to application/octet-stream.
    const QByteArray mimeType = type.isEmpty() || !isPlainAscii(type) ? QByteArrayLiteral("application/octet-stream")
                                                                      : type.toLatin1();
    // The Content-Type line up to the name parameter, measured so the encoded name knows how much
    // of the first line is already used.
    const QByteArray typeLine = "Content-Type: " + mimeType;
    return header("Content-Type", mimeType + nameParameter(attachment.fileName, typeLine.size()))
        + header("Content-Disposition", "attachment" + fileNameParameters(attachment.fileName))
        + header("Content-Transfer-Encoding", "base64") + crlf + base64Lines(attachment.data);
}

} // namespace

QByteArray MailMessage::encodedHeaderText(const QString& text, qsizetype usedOnFirstLine)
{
    const QString line = oneLine(text);
    // ASCII text needs no encoding and comes back on one line, however long.
    if (isPlainAscii(line))
        return line.toLatin1();
    QByteArray words;
    QByteArray chunk;
    qsizetype wordBytes = wordBytesFor(foldedLineLength - usedOnFirstLine);
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!words.isEmpty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
        // After the first word, each word starts a continuation line behind one blank, so the room
        // becomes 77.
        wordBytes = wordBytesFor(foldedLineLength - 1);
    };
    // Whole characters only: a word may not end inside a UTF-8 sequence.
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A surrogate pair is taken as one 4-byte character; a high surrogate in the last position
        // goes alone.
        const bool pair = line.at(i).isHighSurrogate() && i + 1 < line.size();
        const QByteArray character = line.mid(i, pair ? 2 : 1).toUtf8();
        if (pair)
            ++i;
        // When the next character would overflow the word, the chunk is closed first; with 3-byte
        // characters and a 42-byte budget, 14 characters fit in the first word.
        if (chunk.size() + character.size() > wordBytes)
            flush();
        chunk += character;
    }
    flush();
    return words;
}

QByteArray MailMessage::formatDate(const QDateTime& date)
{
    // Offsets are in minutes: UTC−5:30 gives −330, a magnitude of 330, and so "-0530".
    const int offset = date.offsetFromUtc() / 60;
    const int magnitude = qAbs(offset);
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                             .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names in English, as the mail date format requires,
    // whatever the user's locale.
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray MailMessage::toBytes() const
{
    // An unset or invalid date means the time of serializing.
    const QDateTime when = date.isValid() ? date : QDateTime::currentDateTime();
    const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    QByteArray message = header("From", addressList({from})) + header("To", addressList(to));
    // Cc appears only when some entry survives; an all-blank list leaves the header out.
    if (!addressList(cc).isEmpty())
        message += header("Cc", addressList(cc));
    // 9 is the length of "Subject: ".
    message += header("Subject", encodedHeaderText(subject, 9)) + header("Date", formatDate(when))
        + header("Message-ID", '<' + id + '@' + domainOf(from) + '>') + header("MIME-Version", "1.0");
    if (attachments.isEmpty())
        return message + bodyPart(body, bodyIsHtml);
    // Every part is base64, which never holds "=_": the boundary cannot occur inside.
    const QByteArray boundary = "=_quilmet_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    // The trailing crlf ends the headers with a blank line; the boundary parameter sits on a
    // continuation line.
    message += header("Content-Type", "multipart/mixed;\r\n boundary=\"" + boundary + '"') + crlf;
    message += "--" + boundary + crlf + bodyPart(body, bodyIsHtml);
    for (const Attachment& attachment : attachments)
        message += "--" + boundary + crlf + attachmentPart(attachment);
    // The closing delimiter adds "--" after the boundary; base64Lines ended the last part with
    // CRLF, so the delimiter starts its own line.
    return message + "--" + boundary + "--" + crlf;
}

} // namespace ns
