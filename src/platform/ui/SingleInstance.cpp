#include "platform/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include <optional>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int writeTimeoutMs = 3000;

// A real folder (not a link) of the user's own that nobody else may enter.
bool isPrivateFolder(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

std::optional<struct stat> itemAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// The socket file is the user's own: another user cannot stand in for the running app.
bool isOwnSocket(const QString& path)
{
    const std::optional<struct stat> info = itemAt(path);
    return info && S_ISSOCK(info->st_mode) && info->st_uid == ::getuid();
}

// The other end of the connection runs as the user too.
bool peerIsTheUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && peer.uid == ::getuid();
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

SingleInstance::SingleInstance(const QString& home, QObject* parent) : QObject(parent), name_(serverName(home, &error_)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketFolder(QString* error)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const std::optional<struct stat> info = itemAt(runtime);
        if (info && isPrivateFolder(*info))
            return runtime;
    }
    const QString folder = QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("quilmet-%1").arg(::getuid()));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("the folder %1 for the app's socket cannot be made: %2")
                     .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    const std::optional<struct stat> info = itemAt(folder);
    if (!info || !isPrivateFolder(*info)) {
        *error = QStringLiteral("%1, the folder of the app's socket, is not a private folder of this user (a real "
                                "folder owned by the user, mode 0700); remove it, or set XDG_RUNTIME_DIR")
                     .arg(folder);
        return QString();
    }
    return folder;
}

QString SingleInstance::serverName(const QString& home, QString* error)
{
    QString ignored;
    const QString folder = socketFolder(error ? error : &ignored);
    if (folder.isEmpty())
        return QString();
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(QDir(home).absolutePath()).toUtf8(), QCryptographicHash::Sha256);
    return QDir(folder).absoluteFilePath(QStringLiteral("quilmet-%1").arg(QString::fromLatin1(digest.toHex().left(16))));
}

bool SingleInstance::handOver(const QStringList& files) const
{
    if (!isUsable() || !isOwnSocket(name_))
        return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    if (!peerIsTheUser(socket)) {
        socket.abort();
        return false;
    }
    socket.write(encode(files));
    const bool written = socket.waitForBytesWritten(writeTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return written;
}

bool SingleInstance::listen(Receiver receiver)
{
    if (server_)
        return true;
    if (!isUsable())
        return false;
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
