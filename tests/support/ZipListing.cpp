#include "support/ZipListing.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace {

// Per entry its name's bytes (hex), the UTF-8 flag, the local-time fields and its size,
// one line each; reading each entry checks its CRC.
const QString pythonListing = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        raw = i.filename.encode('utf-8' if i.flag_bits & 0x800 else 'cp437')
        z.read(i)
        print(raw.hex(), i.flag_bits & 0x800 != 0, '%04d-%02d-%02d %02d:%02d:%02d' % i.date_time, i.file_size)
)");

// The system's interpreter, which the dependencies install: a version manager's stand-in
// on the path starts a shell script first and takes seconds a listing on a loaded machine.
QString python()
{
    static const QString found = [] {
        const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        return system.isEmpty() ? QStringLiteral("python3") : system;
    }();
    return found;
}

} // namespace

ZipListing::ToolRun ZipListing::run(const QString& program, const QStringList& arguments)
{
    ChildProcess::Options options;
    options.environment = {QStringLiteral("PYTHONIOENCODING=utf-8"), QStringLiteral("LC_ALL=C.UTF-8")};
    options.mergeErrors = true;
    const ChildProcess::Finished finished = ChildProcess::run(program, arguments, options);
    return {finished.exitCode, finished.output};
}

QList<ZipListing::Entry> ZipListing::entriesOf(const QString& archive)
{
    const ToolRun listing = run(python(), {QStringLiteral("-c"), pythonListing, archive});
    EXPECT_EQ(listing.exitCode, 0) << listing.output.toStdString();
    QList<Entry> entries;
    for (const QByteArray& line : listing.output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 5)
            entries.append({QByteArray::fromHex(fields[0]), fields[1] == "True",
                            QString::fromLatin1(fields[2] + ' ' + fields[3]), fields[4].toLongLong()});
    }
    return entries;
}

QList<QByteArray> ZipListing::namesOf(const QString& archive)
{
    QList<QByteArray> names;
    for (const Entry& entry : entriesOf(archive))
        names.append(entry.name);
    return names;
}
