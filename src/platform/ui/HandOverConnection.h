#pragma once

#include <QByteArray>

namespace ui {

// One hand-over message to a running instance: a connection to its socket (by the
// path's bytes), made only when the process behind it is the same user's, the message
// written and the answer read back, each within its time and the answer within the
// message bound. Blocking, without Qt's event loop, so that a start that only hands
// over needs no application object and no display.
class HandOverConnection {
public:
    HandOverConnection() = delete;

    enum class Outcome { NotReached, Answered, Unanswered };
    struct Result {
        Outcome outcome = Outcome::NotReached;
        QByteArray answer;
    };
    static Result send(const QByteArray& socketPath, const QByteArray& message);
};

} // namespace ui
