#include "platform/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include <memory>

#include <unistd.h>

namespace ui {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int writeTimeoutMs = 3000;

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

// One file URL a line (a URL has no line break in it), ended by an empty line.
QByteArray encode(const QStringList& files)
{
    QByteArray message;
    for (const QString& file : files)
        message += QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + '\n';
    return message + '\n';
}

bool isComplete(const QByteArray& message)
{
    return message == "\n" || message.endsWith("\n\n");
}

QStringList decode(const QByteArray& message)
{
    QStringList files;
    for (const QByteArray& line : message.split('\n')) {
        if (!line.isEmpty())
            files.append(QUrl::fromEncoded(line).toLocalFile());
    }
    return files;
}

} // namespace

SingleInstance::SingleInstance(const QString& home, QObject* parent) : QObject(parent), name_(serverName(home)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& home)
{
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(QDir(home).absolutePath()).toUtf8(), QCryptographicHash::Sha256);
    return QDir(runtimeFolder())
        .absoluteFilePath(QStringLiteral("quilmet-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest.toHex().left(16))));
}

bool SingleInstance::handOver(const QStringList& files) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(encode(files));
    const bool written = socket.waitForBytesWritten(writeTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return written;
}

bool SingleInstance::listen(Receiver receiver)
{
    if (server_)
        return true;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name_)) {
        // Nobody answers on it (the check above found no running instance): a stale socket.
        QLocalServer::removeServer(name_);
        if (!server->listen(name_)) {
            delete server;
            return false;
        }
    }
    server_ = server;
    receiver_ = std::move(receiver);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::isListening() const
{
    return server_ && server_->isListening();
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto message = std::make_shared<QByteArray>();
        auto readAll = [this, socket, message] {
            *message += socket->readAll();
            if (!isComplete(*message))
                return;
            const QStringList files = decode(*message);
            message->clear();
            if (receiver_)
                receiver_(files);
        };
        connect(socket, &QLocalSocket::readyRead, this, readAll);
        if (socket->bytesAvailable() > 0)
            readAll();
    }
}

} // namespace ui
