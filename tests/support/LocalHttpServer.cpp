#include "support/LocalHttpServer.h"

#include "platform/foundation/MainThread.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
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
    return ns::MainThread::waitUntil([this, count] { return requests.size() >= count; }, boundMilliseconds);
}

quint16 LocalHttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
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
    if (headEnd < 0 || buffered.size() < headEnd + 4 + contentLength(buffered.left(headEnd))) {
        socket->setProperty("buffered", buffered);
        return;
    }
    socket->setProperty("buffered", QByteArray());
    requests.append({buffered.left(headEnd), buffered.mid(headEnd + 4)});
    if (silent_)
        return;
    const QByteArray location = location_.isEmpty() ? QByteArray() : "Location: " + location_ + "\r\n";
    socket->write("HTTP/1.1 " + QByteArray::number(status_) + " Status\r\nContent-Type: " + contentType_ + "\r\n"
                  + location + "Content-Length: " + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
    // Sent now, so that the client gets it even while this thread runs no events.
    socket->flush();
    socket->disconnectFromHost();
}
