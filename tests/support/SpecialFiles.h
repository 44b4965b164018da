#pragma once

#include <QByteArray>
#include <QString>

// Things that sit where a file is expected: named pipes, devices, huge sparse files,
// names that are not UTF-8.
namespace SpecialFiles {

// A FIFO with no writer: opening it for reading the blocking way never returns.
void makeFifo(const QString& path);
// A character device reading zeros for ever; false (nothing made) when not root.
bool makeZeroDevice(const QString& path);
// A file of that size that takes no disk space.
void makeSparseFile(const QString& path, qint64 size);
// Writes a file whose name is the exact bytes given, in the folder; its path, kept
// losslessly.
QString writeRawName(const QString& folder, const QByteArray& name, const QByteArray& contents);
// Removes everything in the folder by its bytes (Qt's own removal misses names that
// are not UTF-8), never following a link.
void emptyFolder(const QString& folder);

} // namespace SpecialFiles
