#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace ui {

// One running app per home folder. The first instance listens on a local socket that
// only the user can reach, named after the home, in a folder of the user's alone: the
// runtime folder, else "quilmet-<uid>" in the system's temporary folder, made 0700 and
// refused when it is a link, another user's or open to others (never inside the home's
// tmp/, which the app empties). The instances of one home agree through a lock on a
// file beside the socket, held for the life of the instance: only its holder removes a
// stale socket and listens. A later instance hands its files to the running one, only
// when that socket and the process behind it are the same user's, waits for its answer
// and exits. A message is read up to maximumMessageSize; a longer one is dropped.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The running instance's answer to handed-over files: a message for each refused one.
    using Receiver = std::function<QStringList(const QStringList& files)>;

    static constexpr qint64 maximumMessageSize = 64 * 1024;

    explicit SingleInstance(const QString& home, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The folder of the sockets, made when missing; empty, with the reason in `error`,
    // when it is not safe.
    static QString socketFolder(QString* error);
    // The socket's name for a home folder; empty when the folder is not safe.
    static QString serverName(const QString& home, QString* error = nullptr);

    // False when there is no safe place for the socket; error() then says why.
    bool isUsable() const { return !name_.isEmpty(); }
    QString error() const { return error_; }

    // Takes the home's instance lock without waiting: true when this instance holds it
    // (then no other instance of the home runs), false while another one holds it.
    bool claim();
    bool holdsClaim() const { return lockDescriptor_ >= 0; }

    // Hands the files (made absolute, kept by their bytes) to a running instance and
    // waits for its answer: the refusals it sends back, or nothing when no instance
    // took them.
    std::optional<QStringList> handOver(const QStringList& files) const;
    // Becomes the running instance, when it holds or can take the claim (a stale socket
    // left by a crash is replaced). The receiver gets the files of every later instance;
    // an empty list asks the running instance to come to the front.
    bool listen(Receiver receiver);
    bool isListening() const;

private:
    void acceptConnections();
    void serve(QLocalSocket* socket);

    QString error_;
    QString name_;
    int lockDescriptor_ = -1;
    QLocalServer* server_ = nullptr;
    Receiver receiver_;
};

} // namespace ui
