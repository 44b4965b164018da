#pragma once

#include "library/FileElement.h"
#include "library/ZippedFileStructure.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A file met by the zip job's walk whose extension is ZIP, ZIPX or 7Z; the job packs it
// like any other file. It can also hold the entry tree of an archive, made from the
// records an archive's directory lists.
class ZipFile : public FileElement {
public:
    // One entry as an archive's directory gives it.
    struct FileInfo {
        QByteArray name;  // "/" between components; a folder's ends in "/"
        qint64 size = 0;
        quint64 date = 0;
        double ratio = 0;
        QString crypt;  // "*" for an encrypted entry
    };

    // Named `name`, with one record per entry: a name ending in "/" with size 0 is a
    // folder (the "/" trimmed), any other a file. An encrypted entry marks the first
    // record, which stands for the whole archive.
    static std::shared_ptr<ZipFile> initWithFileInfoArray(const QList<FileInfo>& infos, const QString& name);

    // The records whose folder is `parent`; a null parent gives the top-level ones.
    QList<ZippedFileStructure> getChildren(const QString& parent) const;
    QList<ZippedFileStructure> getSelected() const;

    QList<ZippedFileStructure> zippedFileStructure;
    QList<ZippedFileStructure> zipFileContents;
};
