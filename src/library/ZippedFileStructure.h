#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// One record of an archive's entry tree.
class ZippedFileStructure {
public:
    enum : qint64 { File = 1, Folder = 2 };

    QString parent;  // the entry's folder inside the archive; null at the top
    QString current;
    qint64 type = File;
    qint64 size = 0;
    quint64 date = 0;
    QVariant ratio;
    bool selected = false;
    QString crypt;
    QByteArray charFileName;
    bool encrypt = false;
};
