#include "platform/ui/SingleInstance.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include <optional>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int writeTimeoutMs = 3000;
// The running instance answers once it has looked at every file.
constexpr int answerTimeoutMs = 30000;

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

QString absolutePath(const QString& file)
{
    return file.startsWith(QLatin1Char('/')) ? file : QDir::currentPath() + QLatin1Char('/') + file;
}

// One file URL a line (a URL has no line break in it), ended by an empty line.
QByteArray encode(const QStringList& files)
{
    QByteArray message;
    for (const QString& file : files)
        message += ns::PathString::fileURL(absolutePath(file)).toEncoded() + '\n';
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
            files.append(ns::PathString::fromFileURL(QUrl::fromEncoded(line)));
    }
    return files;
}

// One refusal a line, ended by an empty line.
QByteArray encodeAnswer(const QStringList& refusals)
{
    QByteArray answer;
    for (const QString& refusal : refusals)
        answer += QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n';
    return answer + '\n';
}

QStringList decodeAnswer(const QByteArray& answer)
{
    QStringList refusals;
    for (const QByteArray& line : answer.split('\n')) {
        if (!line.isEmpty())
            refusals.append(QString::fromUtf8(line));
    }
    return refusals;
}

// Reads until the message is complete, at most maximumMessageSize bytes, within the time.
std::optional<QByteArray> readMessage(QLocalSocket& socket, int timeoutMs)
{
    QByteArray message;
    while (!isComplete(message)) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
            return std::nullopt;
        message += socket.read(SingleInstance::maximumMessageSize + 1 - message.size());
        if (message.size() > SingleInstance::maximumMessageSize)
            return std::nullopt;
    }
    return message;
}

} // namespace

SingleInstance::SingleInstance(const QString& home, QObject* parent) : QObject(parent), name_(serverName(home, &error_)) {}

SingleInstance::~SingleInstance()
{
    if (lockDescriptor_ >= 0)
        ::close(lockDescriptor_);
}

bool SingleInstance::claim()
{
    if (holdsClaim())
        return true;
    if (!isUsable())
        return false;
    const int fd = ::open(QFile::encodeName(name_ + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockDescriptor_ = fd;
    return true;
}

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

std::optional<QStringList> SingleInstance::handOver(const QStringList& files) const
{
    if (!isUsable() || !isOwnSocket(name_))
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(connectTimeoutMs))
        return std::nullopt;
    if (!peerIsTheUser(socket)) {
        socket.abort();
        return std::nullopt;
    }
    socket.write(encode(files));
    if (!socket.waitForBytesWritten(writeTimeoutMs) && socket.bytesToWrite() > 0)
        return std::nullopt;
    const std::optional<QByteArray> answer = readMessage(socket, answerTimeoutMs);
    socket.disconnectFromServer();
    if (!answer)
        return std::nullopt;
    return decodeAnswer(*answer);
}

bool SingleInstance::listen(Receiver receiver)
{
    if (server_)
        return true;
    // Only the holder of the claim may take the socket's place: whatever is there then
    // was left by an instance that has ended.
    if (!claim())
        return false;
    QLocalServer::removeServer(name_);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name_)) {
        delete server;
        return false;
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
        serve(socket);
    }
}

// One message a connection, read as it comes and bounded; the answer goes back on it.
void SingleInstance::serve(QLocalSocket* socket)
{
    auto message = std::make_shared<QByteArray>();
    auto readSome = [this, socket, message] {
        *message += socket->read(maximumMessageSize + 1 - message->size());
        if (message->size() > maximumMessageSize) {
            NSLOG(QStringLiteral("a hand-over message longer than %1 bytes was dropped").arg(maximumMessageSize));
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (!isComplete(*message))
            return;
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        const QStringList refusals = receiver_ ? receiver_(decode(*message)) : QStringList();
        socket->write(encodeAnswer(refusals));
        socket->disconnectFromServer();
    };
    connect(socket, &QLocalSocket::readyRead, this, readSome);
    if (socket->bytesAvailable() > 0)
        readSome();
}

} // namespace ui
