#include "platform/ui/HandOverConnection.h"

#include "platform/ui/HandOverMessage.h"

#include <chrono>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ui {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int connectTimeoutMs = 1000;
// Without progress for this long, the writing stops.
constexpr int writeTimeoutMs = 3000;
// The running instance answers once it has looked at every file of the message.
constexpr int answerTimeoutMs = 30000;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd waited{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&waited, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool connectTo(int fd, const QByteArray& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.isEmpty() || socketPath.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // A connect to a socket whose queue is full waits, for this long at most.
    const timeval limit{connectTimeoutMs / 1000, (connectTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// The other end of the connection runs as the user too.
bool peerIsTheUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Writes what the running instance reads; it may stop reading (a message it drops) and
// answer at once, so a closed connection only ends the writing.
void writeAll(int fd, const QByteArray& message)
{
    qsizetype written = 0;
    while (written < message.size() && waitFor(fd, POLLOUT, writeTimeoutMs)) {
        const ssize_t count = ::send(fd, message.constData() + written, size_t(message.size() - written),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0)
            written += count;
        else if (count < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

// The answer, when it comes whole within the time and the bound.
bool readAnswer(int fd, QByteArray& answer)
{
    const auto giveUp = Clock::now() + std::chrono::milliseconds(answerTimeoutMs);
    char buffer[4096];
    while (!HandOverMessage::isComplete(answer)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        if (left <= 0 || !waitFor(fd, POLLIN, int(left)))
            return false;
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count <= 0)
            return false;
        answer.append(buffer, count);
        if (answer.size() > HandOverMessage::bound)
            return false;
    }
    return true;
}

} // namespace

HandOverConnection::Result HandOverConnection::send(const QByteArray& socketPath, const QByteArray& message)
{
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0 || !connectTo(socket.get(), socketPath) || !peerIsTheUser(socket.get()))
        return {};
    writeAll(socket.get(), message);
    Result result{Outcome::Unanswered, {}};
    if (readAnswer(socket.get(), result.answer))
        result.outcome = Outcome::Answered;
    return result;
}

} // namespace ui
