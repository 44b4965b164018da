/*
 * Helpers that build and inspect small file trees for tests. Each writer fails the calling test
 * through gtest assertions. jpegOf encodes a one-colour picture in memory, so no image file is
 * needed on disk.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace TestFiles {

void writeFile(const QString& path, const QByteArray& contents)
{
    // The parent folders are made first, so a path deep inside a fresh tree can be written in one
    // call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(contents), contents.size());
}

void makeFolder(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

void makeLink(const QString& target, const QString& linkPath)
{
    ASSERT_TRUE(QFile::link(target, linkPath)) << linkPath.toStdString();
}

void emptyFolder(const QString& path)
{
    const QDir folder(path);
    // Hidden and system entries are listed too, and a link to a folder is removed as a file, so
    // its target survives.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray jpegOf(const QSize& size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 100);
    return data;
}

} // namespace TestFiles
