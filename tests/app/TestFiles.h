#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

// Builds small file trees for the file-service tests.
namespace TestFiles {

void writeFile(const QString& path, const QByteArray& contents = QByteArray());
void makeFolder(const QString& path);
void makeLink(const QString& target, const QString& linkPath);
// Removes every entry of the folder, never following a link.
void emptyFolder(const QString& path);
QStringList namesIn(const QString& folder);
// A JPEG of one colour, at the best quality.
QByteArray jpegOf(const QSize& size, const QColor& colour);

} // namespace TestFiles
