#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;

namespace ui {

// One running app per home folder. The first instance listens on a local socket that
// only the user can reach, named after the home (in the user's runtime folder, else in
// the system's temporary folder; never inside the home's tmp/, which the app empties).
// A later instance hands its files to the running one and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QStringList& files)>;

    explicit SingleInstance(const QString& home, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's name for a home folder.
    static QString serverName(const QString& home);

    // Hands the files (made absolute) to a running instance: true when one took them.
    bool handOver(const QStringList& files) const;
    // Becomes the running instance (a stale socket left by a crash is replaced). The
    // receiver gets the files of every later instance; an empty list asks the running
    // instance to come to the front.
    bool listen(Receiver receiver);
    bool isListening() const;

private:
    void acceptConnections();

    QString name_;
    QLocalServer* server_ = nullptr;
    Receiver receiver_;
};

} // namespace ui
