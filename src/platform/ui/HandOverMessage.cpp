/*
 * Turns a list of absolute files into hand-over messages and reads them back, and does the same
 * for the answers that carry refusals. A message holds one encoded file URL per line, and an
 * answer holds one refusal per line; both are closed by an empty line. encode packs the files
 * greedily in the order given. It starts a new message whenever the next line would pass the byte
 * bound or the message already holds the file bound. isComplete tells a reader when the closing
 * empty line has arrived. decode and decodeAnswer skip empty lines, so the closing line yields
 * nothing.
 */
#include "platform/ui/HandOverMessage.h"

#include "platform/foundation/PathString.h"

#include <QUrl>

#include <functional>

namespace ui {

namespace {

QByteArray lineOf(const QString& file)
{
    return ns::PathString::fileURL(file).toEncoded() + '\n';
}

QByteArray answerLine(const QString& refusal)
{
    // A refusal's own line breaks become spaces, so each refusal stays one line and cannot end the
    // answer early with an empty line.
    return QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n';
}

QStringList linesOf(const QByteArray& text, const std::function<QString(const QByteArray&)>& read)
{
    QStringList lines;
    // split yields empty pieces for the closing empty line and for the final break; skipping them
    // keeps the terminator out of the result.
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty())
            lines.append(read(line));
    }
    return lines;
}

} // namespace

HandOverMessage::Messages HandOverMessage::encode(const QStringList& files)
{
    Messages result;
    Message message;
    const auto close = [&result, &message] {
        message.bytes += '\n';
        result.messages.append(message);
        message = {};
    };
    for (const QString& file : files) {
        const QByteArray line = lineOf(file);
        // The extra byte is the closing empty line. A URL too long to fit even alone in a message
        // is refused, and the loop goes on with the remaining files.
        if (line.size() + 1 > bound) {
            result.refusals.append(QStringLiteral("cannot hand over \"%1\": its name is too long")
                                       .arg(ns::PathString::displayName(file)));
            continue;
        }
        // For example, with 65,000 bytes already in the message and a 600-byte line, 65,000 + 600
        // + 1 passes 65,536, so the message is closed first and the line starts a new one.
        if (message.bytes.size() + line.size() + 1 > bound || message.files == filesBound)
            close();
        message.bytes += line;
        ++message.files;
    }
    // An empty list, or one whose files were all refused, still yields a message of just "\n".
    if (message.files > 0 || result.messages.isEmpty())
        close();
    return result;
}

bool HandOverMessage::isComplete(const QByteArray& message)
{
    // "\n" alone is the message with no files; any other ends with a URL line's break followed by
    // the empty line.
    return message == "\n" || message.endsWith("\n\n");
}

QStringList HandOverMessage::decode(const QByteArray& message)
{
    return linesOf(message, [](const QByteArray& line) { return ns::PathString::fromFileURL(QUrl::fromEncoded(line)); });
}

QByteArray HandOverMessage::encodeAnswer(const QStringList& refusals)
{
    // Room for the count of what did not fit and the closing empty line.
    constexpr qint64 room = 128;
    QByteArray answer;
    qsizetype told = 0;
    for (; told < refusals.size(); ++told) {
        const QByteArray line = answerLine(refusals.at(told));
        // For example, with 3 refusals of which only the first fits, the loop stops with told at 1
        // and the last line reads "and 2 more files were refused".
        if (answer.size() + line.size() + room > bound)
            break;
        answer += line;
    }
    if (told < refusals.size())
        answer += answerLine(QStringLiteral("and %1 more files were refused").arg(refusals.size() - told));
    return answer + '\n';
}

QStringList HandOverMessage::decodeAnswer(const QByteArray& answer)
{
    return linesOf(answer, [](const QByteArray& line) { return QString::fromUtf8(line); });
}

QByteArray HandOverMessage::droppedAnswer()
{
    // Built through encodeAnswer so it has the same shape as any other answer and decodes with
    // decodeAnswer.
    return encodeAnswer({QStringLiteral("the running instance dropped a hand-over message longer than %1 bytes: "
                                        "nothing of it was opened")
                             .arg(bound)});
}

} // namespace ui
