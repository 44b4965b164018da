/*
 * Builds an archive's flat list of records from its directory entries and answers tree queries
 * over it, by parent folder or by selection. Each record carries its parent folder and its own
 * name, so getChildren lists one level by comparing strings alone.
 */
#include "library/ZipFile.h"

namespace {

const QString encryptedMark = QStringLiteral("*");

ZippedFileStructure recordFor(const ZipFile::FileInfo& info)
{
    ZippedFileStructure record;
    QString entryName = QString::fromUtf8(info.name);
    // A name ending in "/" that has data counts as a file. Only files keep the size, date, ratio,
    // crypt mark and raw name bytes.
    if (entryName.endsWith(QLatin1Char('/')) && info.size == 0) {
        record.type = ZippedFileStructure::Folder;
    } else {
        record.type = ZippedFileStructure::File;
        record.size = info.size;
        record.date = info.date;
        record.ratio = info.ratio;
        record.crypt = info.crypt;
        record.charFileName = info.name;
    }
    // Components as a path has them: a trailing "/" ends no component.
    while (entryName.endsWith(QLatin1Char('/')))
        entryName.chop(1);
    const qsizetype slash = entryName.lastIndexOf(QLatin1Char('/'));
    // For "docs/img/" this gives parent "docs" and current "img". For "a.txt" the parent is null,
    // which getChildren reads as the top.
    record.parent = slash < 0 ? QString() : entryName.left(slash);
    record.current = slash < 0 ? entryName : entryName.mid(slash + 1);
    return record;
}

} // namespace

std::shared_ptr<ZipFile> ZipFile::initWithFileInfoArray(const QList<FileInfo>& infos, const QString& name)
{
    auto zipFile = std::make_shared<ZipFile>();
    zipFile->name = name;
    for (const FileInfo& info : infos) {
        zipFile->zippedFileStructure.append(recordFor(info));
        if (info.crypt == encryptedMark)
            zipFile->zippedFileStructure.first().encrypt = true;
    }
    return zipFile;
}

QList<ZippedFileStructure> ZipFile::getChildren(const QString& parent) const
{
    QList<ZippedFileStructure> children;
    for (const ZippedFileStructure& record : zippedFileStructure) {
        const bool matches = parent.isNull() ? record.parent.isNull() : (!record.parent.isNull() && record.parent == parent);
        if (matches)
            children.append(record);
    }
    return children;
}

QList<ZippedFileStructure> ZipFile::getSelected() const
{
    QList<ZippedFileStructure> selected;
    for (const ZippedFileStructure& record : zippedFileStructure) {
        if (record.selected)
            selected.append(record);
    }
    return selected;
}
