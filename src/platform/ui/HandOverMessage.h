#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

// The words of the hand-over between two starts of one home. A message is one file URL
// a line (a URL has no line break in it), ended by an empty line; an answer is one
// refusal a line, ended by an empty line. Neither is longer than the bound, so that the
// reader can drop what is longer before it has it whole.
class HandOverMessage {
public:
    HandOverMessage() = delete;

    static constexpr qint64 bound = 64 * 1024;
    // Files in one message at most: the running instance answers a message once it has
    // opened every file of it, so each answer comes after a few files, not thousands.
    static constexpr qsizetype filesBound = 64;

    struct Message {
        QByteArray bytes;
        qsizetype files = 0;
    };
    struct Messages {
        QList<Message> messages;  // at least one: no files asks for the window
        QStringList refusals;     // files whose URL alone is over the bound
    };
    // The files, already absolute, in as few messages under the bounds as they need.
    static Messages encode(const QStringList& files);
    static bool isComplete(const QByteArray& message);
    static QStringList decode(const QByteArray& message);

    // The refusals under the bound: what does not fit is counted in a last line.
    static QByteArray encodeAnswer(const QStringList& refusals);
    static QStringList decodeAnswer(const QByteArray& answer);
    // The answer to a message over the bound, which is dropped unread.
    static QByteArray droppedAnswer();
};

} // namespace ui
