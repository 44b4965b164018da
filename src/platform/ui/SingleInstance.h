#pragma once

#include "platform/ui/HandOverMessage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace ui {

// One running app per home folder. The instances of a home agree through a lock on a
// file in the home's own Library/, held for the life of the instance, so every start
// that reaches the same folder (by another path, a link, another environment) meets
// it. Only its holder listens, on a local socket that only the user can reach, named
// after the home folder itself (its device and inode) in a folder of the user's alone:
// the runtime folder, else "quilmet-<uid>" in the system's temporary folder, made 0700
// and refused when it is a link, another user's or open to others (never inside the
// home's tmp/, which the app empties). The holder writes the socket's path into the
// home, where a later start finds it whatever its own environment; that start hands
// its files over, only when the socket and the process behind it are the same user's,
// waits for the answer and exits. Every path goes by its bytes.
//
// A message is one file URL a line, ended by an empty line, at most maximumMessageSize
// bytes: a later start sends its files in as many messages as they need, one a
// connection. The answer is one line a refusal, ended by an empty line, and bounded the
// same way; a message over the bound is answered with a line that says it was dropped.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The running instance's answer to handed-over files: a message for each refused one.
    using Receiver = std::function<QStringList(const QStringList& files)>;

    static constexpr qint64 maximumMessageSize = HandOverMessage::bound;

    explicit SingleInstance(const QString& home, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The folder of the sockets, made when missing; empty, with the reason in `error`,
    // when it is not safe.
    static QString socketFolder(QString* error);
    // The socket's path for a home folder; empty, with the reason, when the folder of
    // the sockets is not safe or the home is not there.
    static QString serverName(const QString& home, QString* error = nullptr);
    // The files in the home's Library/ that hold the lock and the running instance's socket path.
    static QString lockPath(const QString& home);
    static QString addressPath(const QString& home);

    // False when there is no safe place for this instance's socket; error() then says why.
    bool isUsable() const { return !name_.isEmpty(); }
    QString error() const { return error_; }

    enum class Claim { Taken, HeldByAnother, Refused };
    // Takes the home's instance lock without waiting: Taken when this instance holds it
    // (then no other instance of the home runs), HeldByAnother while another one holds
    // it, Refused, with error() saying why, when the lock file can be none (a folder, a
    // link, another user's file in its place).
    Claim claim();
    bool holdsClaim() const { return lockDescriptor_ >= 0; }

    struct HandOver {
        // NotReached: no running instance took a message, so nothing was handed over.
        // Unanswered: one took a message but did not answer it (the refusals say what
        // became of the files).
        enum class Outcome { NotReached, Answered, Unanswered };
        Outcome outcome = Outcome::NotReached;
        QStringList refusals;
    };
    // Hands the files (made absolute, kept by their bytes) to the home's running
    // instance and waits for its answers.
    HandOver handOver(const QStringList& files) const;
    // Becomes the running instance, when it holds or can take the claim (a stale socket
    // left by a crash is replaced). The receiver gets the files of every later instance;
    // an empty list asks the running instance to come to the front.
    bool listen(Receiver receiver);
    bool isListening() const;

private:
    void acceptConnections();
    void serve(QLocalSocket* socket);
    bool refuse(const QString& why);

    QString home_;
    QString error_;
    QString name_;
    int lockDescriptor_ = -1;
    QLocalServer* server_ = nullptr;
    Receiver receiver_;
};

} // namespace ui
