/*
 * Listens on loopback and keeps each accepted socket. It collects a request's bytes in a property
 * on its socket until the head and the declared body are complete. It then records the request
 * and, unless silent, answers in the chosen body kind. Every reply uses the current status, type
 * and location, and all sockets add to one total of body bytes.
 */
#include "support/LocalHttpServer.h"

#include "platform/foundation/MainThread.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer()
{
    // No port is given, so the system picks a free one; port() reads it back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

QString LocalHttpServer::authority() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void LocalHttpServer::setReply(int status, const QByteArray& body)
{
    status_ = status;
    body_ = body;
}

bool LocalHttpServer::waitForRequests(qsizetype count, int boundMilliseconds) const
{
    // Runs the main thread's events until the count is reached; false when the bound passes first.
    return ns::MainThread::waitUntil([this, count] { return requests.size() >= count; }, boundMilliseconds);
}

quint16 LocalHttpServer::closedPort()
{
    // The system picks a free port, which is closed again before its number is returned.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // As a child of the server, the socket stays after its connection ends and is deleted with
        // the server, together with its timers.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

qsizetype LocalHttpServer::contentLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            return line.mid(int(sizeof("content-length:") - 1)).trimmed().toLongLong();
    }
    return 0;
}

void LocalHttpServer::read(QTcpSocket* socket)
{
    QByteArray buffered = socket->property("buffered").toByteArray() + socket->readAll();
    const qsizetype headEnd = buffered.indexOf("\r\n\r\n");
    // Waits for more bytes until the blank line after the head and the whole declared body are in.
    // With the head ending at index 100 and a Content-Length of 5, at least 109 bytes are needed.
    if (headEnd < 0 || buffered.size() < headEnd + 4 + contentLength(buffered.left(headEnd))) {
        socket->setProperty("buffered", buffered);
        return;
    }
    socket->setProperty("buffered", QByteArray());
    requests.append({buffered.left(headEnd), buffered.mid(headEnd + 4)});
    if (!silent_)
        answer(socket);
}

namespace {

constexpr qint64 chunkSize = 64 * 1024;
constexpr qint64 terabyte = qint64(1) << 40;
constexpr int dripIntervalMilliseconds = 5;
// Less than any reply may hold: only the time limit stops a drip.
constexpr qint64 dripLength = 512 * 1024;

} // namespace

QByteArray LocalHttpServer::head(std::optional<qint64> length) const
{
    const QByteArray location = location_.isEmpty() ? QByteArray() : "Location: " + location_ + "\r\n";
    const QByteArray lengthField = length ? "Content-Length: " + QByteArray::number(*length) + "\r\n" : QByteArray();
    // The reason phrase is always "Status". Without a length there is no Content-Length, so the
    // body ends only when the connection closes.
    return "HTTP/1.1 " + QByteArray::number(status_) + " Status\r\nContent-Type: " + contentType_ + "\r\n" + location
           + lengthField + "Connection: close\r\n\r\n";
}

void LocalHttpServer::sendBody(QTcpSocket* socket, const QByteArray& bytes)
{
    socket->write(bytes);
    bodyBytesSent_ += bytes.size();
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    switch (bodyKind_) {
    case Body::Whole:
        socket->write(head(body_.size()));
        sendBody(socket, body_);
        // Sent now, so that the client gets it even while this thread runs no events.
        socket->flush();
        socket->disconnectFromHost();
        return;
    case Body::Endless:
        socket->write(head(std::nullopt));
        feedForEver(socket, QByteArray(chunkSize, ' '));
        return;
    case Body::EndlessHead:
        socket->write("HTTP/1.1 " + QByteArray::number(status_) + " Status\r\n");
        // Only a status line, then header lines that never reach the blank line ending the head.
        // Each piece is 600 lines of 112 bytes, 67,200 bytes.
        feedForEver(socket, QByteArray("X-Filler: ").append(QByteArray(100, 'x')).append("\r\n").repeated(600));
        return;
    case Body::HugeLength:
        socket->write(head(terabyte));
        // Declares a terabyte but sends one 64 KiB chunk and leaves the socket open, so the client
        // waits for the rest.
        sendBody(socket, QByteArray(chunkSize, ' '));
        return;
    case Body::Drip:
        socket->write(head(dripLength));
        drip(socket);
        return;
    }
}

// Keeps a few pieces queued while the client reads, until it goes; each written piece
// asks for the next through the event loop.
void LocalHttpServer::feedForEver(QTcpSocket* socket, const QByteArray& piece)
{
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, piece] { keepFeeding(socket, piece); });
    keepFeeding(socket, piece);
}

void LocalHttpServer::keepFeeding(QTcpSocket* socket, const QByteArray& piece)
{
    // Keeps under four chunks (256 KiB) waiting to be written. Each bytesWritten signal tops this
    // up again, and feeding stops once the client has disconnected.
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunkSize)
        sendBody(socket, piece);
}

void LocalHttpServer::drip(QTcpSocket* socket)
{
    // As the socket's child, the timer goes when the socket is deleted. Until then it adds one
    // space every 5 ms, and 512 KiB at that pace would take over 43 minutes.
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, this, [this, socket] {
        if (socket->state() == QAbstractSocket::ConnectedState)
            sendBody(socket, " ");
    });
    timer->start(dripIntervalMilliseconds);
}
