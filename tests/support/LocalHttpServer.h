#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <optional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1, on a free port, run by the main thread's
// events: every request gets the reply set here, or no answer at all while silent.
// It records each request's head (request line and header fields) and body.
class LocalHttpServer : public QObject {
public:
    // How the reply's body is sent: whole, as set; without end, as fast as the client
    // reads; after a Content-Length of a terabyte, one chunk and then nothing; or, after
    // a Content-Length of 512 KiB, one byte at a time a few milliseconds apart, for far
    // longer than any test runs; or no body at all behind header fields that never end,
    // as fast as the client reads.
    enum class Body { Whole, Endless, HugeLength, Drip, EndlessHead };
    struct Request {
        QByteArray head;
        QByteArray body;
        QByteArray requestLine() const { return head.left(head.indexOf("\r\n")); }
    };

    LocalHttpServer();

    quint16 port() const { return server_.serverPort(); }
    // "127.0.0.1:<port>", as a host setting names it.
    QString authority() const;

    void setReply(int status, const QByteArray& body);
    // The type every reply names; JSON unless set.
    void setContentType(const QByteArray& type) { contentType_ = type; }
    // A Location field in every reply, for redirects; empty: none.
    void setLocation(const QByteArray& location) { location_ = location; }
    // Accepts connections and reads requests but never answers them.
    void setSilent(bool silent) { silent_ = silent; }
    void setBody(Body body) { bodyKind_ = body; }
    // Body bytes handed to the sockets so far.
    qint64 bodyBytesSent() const { return bodyBytesSent_; }

    QList<Request> requests;
    // Runs the main thread's events until that many requests came, or the bound passed.
    bool waitForRequests(qsizetype count, int boundMilliseconds = 10000) const;

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    void accept();
    void read(QTcpSocket* socket);
    static qsizetype contentLength(const QByteArray& head);
    void answer(QTcpSocket* socket);
    QByteArray head(std::optional<qint64> length) const;
    void sendBody(QTcpSocket* socket, const QByteArray& bytes);
    void feedForEver(QTcpSocket* socket, const QByteArray& piece);
    void keepFeeding(QTcpSocket* socket, const QByteArray& piece);
    void drip(QTcpSocket* socket);

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
    QByteArray contentType_ = "application/json";
    QByteArray location_;
    bool silent_ = false;
    Body bodyKind_ = Body::Whole;
    qint64 bodyBytesSent_ = 0;
};
