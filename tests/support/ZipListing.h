#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An archive as the readers everyone has see it: Python's zipfile and unzip.
class ZipListing {
public:
    struct ToolRun {
        int exitCode = -1;
        QByteArray output;  // standard output and error together
    };
    // One entry as Python reads it, after checking its data against its CRC.
    struct Entry {
        QByteArray name;  // the name's bytes
        bool utf8Flag = false;
        QString localTime;  // the local-time fields, "yyyy-MM-dd HH:mm:ss"
        qint64 size = 0;
    };

    ZipListing() = delete;

    // The program run to its end (two minutes at most), in a UTF-8 locale.
    static ToolRun run(const QString& program, const QStringList& arguments);
    // The entries in the archive's order; a reading that fails is a test failure.
    static QList<Entry> entriesOf(const QString& archive);
    static QList<QByteArray> namesOf(const QString& archive);
};
