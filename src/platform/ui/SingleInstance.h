#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;

namespace ui {

// One running app per home folder. The first instance listens on a local socket that
// only the user can reach, named after the home, in a folder of the user's alone: the
// runtime folder, else "quilmet-<uid>" in the system's temporary folder, made 0700 and
// refused when it is a link, another user's or open to others (never inside the home's
// tmp/, which the app empties). A later instance hands its files to the running one,
// only when that socket and the process behind it are the same user's, and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QStringList& files)>;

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

    // Hands the files (made absolute) to a running instance: true when one took them.
    bool handOver(const QStringList& files) const;
    // Becomes the running instance (a stale socket left by a crash is replaced). The
    // receiver gets the files of every later instance; an empty list asks the running
    // instance to come to the front.
    bool listen(Receiver receiver);
    bool isListening() const;

private:
    void acceptConnections();

    QString error_;
    QString name_;
    QLocalServer* server_ = nullptr;
    Receiver receiver_;
};

} // namespace ui
