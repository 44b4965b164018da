/*
 * Keeps one running instance of the app for each home folder and lets later launches hand their
 * files to it. claim takes an exclusive, non-blocking flock on Library/instance.lock in the home.
 * Only the holder goes on to listen: it makes a Unix socket in a private per-user folder, named
 * after the home's device and inode, and writes the socket's path into Library/instance.address. A
 * later launch calls handOver, which reads that path, checks that the socket is the user's own and
 * belongs to this home, and sends the files in one or more messages, gathering refusals. The
 * listening side reads one bounded message per connection, gives the decoded files to the receiver
 * and writes the answer back. The destructor removes the socket and the address file and closes
 * the lock.
 */
#include "platform/ui/SingleInstance.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/HandOverConnection.h"
#include "platform/ui/HandOverMessage.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <optional>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ui {

namespace {

using ns::PathString;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray bytesOf(const QString& path)
{
    return PathString::fileSystemPath(path);
}

QString shown(const QString& path)
{
    return PathString::displayName(path);
}

// A real folder (not a link) of the user's own that nobody else may enter.
bool isPrivateFolder(const struct stat& info)
{
    // The mask 077 demands no group or other bits: mode 0700 passes, 0750 fails. With lstat data a
    // link is not a directory, so a link fails too.
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// lstat reports a link as a link, without following it.
std::optional<struct stat> itemAt(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// A socket of the user's own, in a private folder of the user's: another user cannot
// stand in for the running app.
bool isOwnSocket(const QByteArray& path)
{
    const std::optional<struct stat> socket = itemAt(path);
    const std::optional<struct stat> folder = itemAt(path.left(path.lastIndexOf('/')));
    // Every check must hold: a socket, owned by this user, inside a folder that passes
    // isPrivateFolder.
    return socket && S_ISSOCK(socket->st_mode) && socket->st_uid == ::getuid() && folder && isPrivateFolder(*folder);
}

// What stands where the lock file should be, when it cannot be one.
QString unfitLock(const struct stat& info)
{
    // Links are checked first; an empty result means a regular file of the user's own, the only
    // kind accepted.
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("a folder");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("a special file (a FIFO, a socket or a device)");
    if (info.st_uid != ::getuid())
        return QStringLiteral("another user's file");
    return QString();
}

// The socket's own name: the home folder itself, however it was reached.
std::optional<QString> socketNameOf(const QString& home)
{
    struct stat info {};
    if (::stat(bytesOf(home).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    // stat follows links, so every path to the same home gives one name. For example, device 0x803
    // and inode 0x1a2b give "quilmet-803-1a2b".
    return QStringLiteral("quilmet-%1-%2").arg(quint64(info.st_dev), 0, 16).arg(quint64(info.st_ino), 0, 16);
}

// A folder named by an environment variable, by its bytes.
QString environmentFolder(const char* name)
{
    return PathString::fromFileSystemPath(qgetenv(name));
}

// A listening socket at the path, for the user alone; -1, with the reason, when none.
int listeningSocket(const QByteArray& path, QString* error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for the ending NUL; the address is zeroed, so the byte after the
    // copied path stays 0.
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        *error = QStringLiteral("the socket's path %1 is too long").arg(shown(PathString::fromFileSystemPath(path)));
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Only the holder of the claim gets here: whatever is in the socket's place was left
    // by an instance that has ended.
    ::unlink(path.constData());
    // The chain stops at the first failure; chmod to 0600 comes before listen, so no connection is
    // accepted while other users could still reach the socket. The descriptor is closed on every
    // failure path.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(path.constData(), 0600) != 0 || ::listen(fd, 64) != 0) {
        *error = QStringLiteral("the socket %1 cannot be made: %2").arg(shown(PathString::fromFileSystemPath(path)), systemError());
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SingleInstance::SingleInstance(const QString& home, QObject* parent)
    : QObject(parent), home_(home), name_(serverName(home, &error_))
{
}

// server_ is set only once listening succeeded, so only that instance removes the socket and the
// address file. Closing the descriptor releases the flock.
SingleInstance::~SingleInstance()
{
    if (server_) {
        delete server_;
        ::unlink(bytesOf(name_).constData());
        ::unlink(bytesOf(addressPath(home_)).constData());
    }
    if (lockDescriptor_ >= 0)
        ::close(lockDescriptor_);
}

QString SingleInstance::lockPath(const QString& home)
{
    return PathString::appendingPathComponent(home, QStringLiteral("Library/instance.lock"));
}

QString SingleInstance::addressPath(const QString& home)
{
    return PathString::appendingPathComponent(home, QStringLiteral("Library/instance.address"));
}

// Returns false, so callers can write return refuse(...).
bool SingleInstance::refuse(const QString& why)
{
    error_ = why;
    return false;
}

SingleInstance::Claim SingleInstance::claim()
{
    if (holdsClaim())
        return Claim::Taken;
    const QString lock = lockPath(home_);
    const QByteArray path = bytesOf(lock);
    const auto refused = [this, &lock](const QString& why) {
        refuse(QStringLiteral("the instance lock %1 %2").arg(shown(lock), why));
        return Claim::Refused;
    };
    const auto unfit = [&refused](const struct stat& info) {
        return refused(QStringLiteral("is %1; the app takes its lock on a file of the user's own there: remove it")
                           .arg(unfitLock(info)));
    };
    // Checking with lstat first names a link, folder or foreign file in the error. O_NOFOLLOW
    // below still makes open fail on a link, and the fstat check covers anything swapped in
    // between. O_NONBLOCK keeps open from hanging on a FIFO.
    if (const std::optional<struct stat> there = itemAt(path); there && !unfitLock(*there).isEmpty())
        return unfit(*there);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return refused(QStringLiteral("cannot be opened: %1").arg(systemError()));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !unfitLock(opened).isEmpty()) {
        ::close(fd);
        return unfit(opened);
    }
    // With LOCK_NB, an instance already holding the lock gives EWOULDBLOCK at once: HeldByAnother,
    // not an error. errno is saved because close may change it, and restored for systemError.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return Claim::HeldByAnother;
        errno = why;
        return refused(QStringLiteral("cannot be locked: %1").arg(systemError()));
    }
    // The descriptor stays open for the object's life; the lock lasts as long as it does.
    lockDescriptor_ = fd;
    return Claim::Taken;
}

QString SingleInstance::socketFolder(QString* error)
{
    // XDG_RUNTIME_DIR is used only when it is a private folder. Otherwise the socket goes in
    // TMPDIR or /tmp under quilmet-<uid>, for example /tmp/quilmet-1000.
    const QString runtime = environmentFolder("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const std::optional<struct stat> info = itemAt(bytesOf(runtime));
        if (info && isPrivateFolder(*info))
            return runtime;
    }
    QString temporary = environmentFolder("TMPDIR");
    if (temporary.isEmpty())
        temporary = QStringLiteral("/tmp");
    const QString folder = PathString::appendingPathComponent(temporary, QStringLiteral("quilmet-%1").arg(::getuid()));
    // EEXIST is tolerated; the lstat check below then rejects a folder made by someone else, a
    // link, or a folder with open permissions.
    if (::mkdir(bytesOf(folder).constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("the folder %1 for the app's socket cannot be made: %2").arg(shown(folder), systemError());
        return QString();
    }
    const std::optional<struct stat> info = itemAt(bytesOf(folder));
    if (!info || !isPrivateFolder(*info)) {
        *error = QStringLiteral("%1, the folder of the app's socket, is not a private folder of this user (a real "
                                "folder owned by the user, mode 0700); remove it, or set XDG_RUNTIME_DIR")
                     .arg(shown(folder));
        return QString();
    }
    return folder;
}

QString SingleInstance::serverName(const QString& home, QString* error)
{
    QString ignored;
    // error may be null; writes then go to a local that is dropped.
    QString* why = error ? error : &ignored;
    const QString folder = socketFolder(why);
    if (folder.isEmpty())
        return QString();
    const std::optional<QString> name = socketNameOf(home);
    if (!name) {
        *why = QStringLiteral("the home %1 is not there").arg(shown(home));
        return QString();
    }
    return PathString::appendingPathComponent(folder, *name);
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& files) const
{
    // The running instance's socket, as it wrote it into the home: only the socket of
    // this very home folder counts (a home copied with its files names the original's).
    const std::optional<QByteArray> address = ns::RegularFile::readAll(addressPath(home_), 4096);
    const std::optional<QString> name = socketNameOf(home_);
    // trimmed drops the newline that listen writes after the path.
    const QByteArray socketPath = address ? address->trimmed() : QByteArray();
    // The socket's last path component must be this home's own name, for example
    // ".../quilmet-803-1a2b". Otherwise, or if the socket is not the user's own, a default
    // HandOver comes back.
    if (!name || !socketPath.endsWith('/' + bytesOf(*name)) || !isOwnSocket(socketPath))
        return {};
    QStringList absolute;
    // Paths are made absolute here because the running instance resolves them against its own
    // working directory.
    for (const QString& file : files)
        absolute.append(PathString::madeAbsolute(file));
    const HandOverMessage::Messages messages = HandOverMessage::encode(absolute);
    HandOver result{HandOver::Outcome::Answered, messages.refusals};
    // Counts the files that went into messages. Example: 10 files with 1 refused by encode leave
    // 9, sent as 5 and 4. If the first is answered, 4 are left, and a failed second send reports
    // "4 of the 10 files".
    qsizetype left = absolute.size() - messages.refusals.size();
    for (const HandOverMessage::Message& message : messages.messages) {
        const HandOverConnection::Result sent = HandOverConnection::send(socketPath, message.bytes);
        if (sent.outcome == HandOverConnection::Outcome::Answered) {
            result.refusals += HandOverMessage::decodeAnswer(sent.answer);
            left -= message.files;
            continue;
        }
        // Only a NotReached on the first message means no instance is there. Any later failure is
        // Unanswered and stops the remaining sends.
        if (&message == &messages.messages.first() && sent.outcome == HandOverConnection::Outcome::NotReached)
            return {};
        result.outcome = HandOver::Outcome::Unanswered;
        result.refusals.append(QStringLiteral("the running instance stopped answering: %1 of the %2 files may not "
                                              "have been opened")
                                   .arg(left)
                                   .arg(absolute.size()));
        break;
    }
    return result;
}

bool SingleInstance::listen(Receiver receiver)
{
    // A second call keeps the first receiver and reports success.
    if (server_)
        return true;
    if (claim() != Claim::Taken)
        return false;
    if (!isUsable())
        return false;
    const int fd = listeningSocket(bytesOf(name_), &error_);
    if (fd < 0)
        return false;
    auto* server = new QLocalServer(this);
    // QLocalServer adopts the descriptor that is already bound; on failure the descriptor is
    // closed here.
    if (!server->listen(qintptr(fd))) {
        ::close(fd);
        delete server;
        return refuse(QStringLiteral("the socket %1 cannot be listened on").arg(shown(name_)));
    }
    server_ = server;
    receiver_ = std::move(receiver);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    // The path is written, owner-only, only after the socket listens. A failure still leaves
    // server_ set, so the destructor cleans up.
    if (!ns::AtomicFile::write(addressPath(home_), bytesOf(name_) + '\n', ns::AtomicFile::Access::OwnerOnly))
        return refuse(QStringLiteral("the socket's path cannot be written into %1").arg(shown(addressPath(home_))));
    return true;
}

bool SingleInstance::isListening() const
{
    return server_ && server_->isListening();
}

void SingleInstance::acceptConnections()
{
    // One newConnection signal may cover several connections, so all pending ones are taken. Each
    // socket is deleted once it disconnects.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        serve(socket);
    }
}

// One message a connection, read as it comes and bounded; the answer goes back on it.
// A message over the bound is answered at once and the rest of it is never read.
void SingleInstance::serve(QLocalSocket* socket)
{
    // Qt's own buffer would take in whatever comes, read or not.
    socket->setReadBufferSize(maximumMessageSize + 1);
    // Shared, because the lambda is copied into the connection and called on each readyRead; the
    // message grows across calls.
    auto message = std::make_shared<QByteArray>();
    auto readSome = [this, socket, message] {
        *message += socket->read(maximumMessageSize + 1 - message->size());
        const bool tooLong = message->size() > maximumMessageSize;
        if (!tooLong && !HandOverMessage::isComplete(*message))
            return;
        // Stops further reads once the message is complete or too long; anything sent later is
        // ignored.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        if (tooLong) {
            NSLOG(QStringLiteral("a hand-over message longer than %1 bytes was dropped").arg(maximumMessageSize));
            socket->write(HandOverMessage::droppedAnswer());
        } else {
            // With no receiver, an empty list is encoded as the answer.
            socket->write(HandOverMessage::encodeAnswer(receiver_ ? receiver_(HandOverMessage::decode(*message))
                                                                  : QStringList()));
        }
        socket->disconnectFromServer();
    };
    connect(socket, &QLocalSocket::readyRead, this, readSome);
    // Bytes that arrived before the connect would not raise readyRead again, so they are read now.
    if (socket->bytesAvailable() > 0)
        readSome();
}

} // namespace ui
