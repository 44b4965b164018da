#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVariant>

#include <memory>

// One entry of a folder listing: a file or a folder of the library with the
// attributes the file list shows, sorts and filters by. Elements are shared
// (std::shared_ptr) between the list and the thread that makes thumbnails, so
// `imageLogo` is the one field guarded against a concurrent read; the others are
// set by the listing and, for `selected`, by the main thread only.
class DirectoryElement {
public:
    enum : qint64 { File = 0, Folder = 1 };

    DirectoryElement();
    virtual ~DirectoryElement() = default;
    DirectoryElement(const DirectoryElement&) = delete;
    DirectoryElement& operator=(const DirectoryElement&) = delete;

    bool selected = false;
    QString name;  // as shown: a byte that is not UTF-8 shows as U+FFFD
    QString path;  // keeps the name's exact bytes (ns::PathString::fromFileSystemPath)
    QDateTime date;  // creation date
    qint64 elementType = File;
    quint64 fileSize = 0;
    QString fileExtension;
    qint64 numChilds = 0;
    QString specialPath;
    QDateTime modificationDate;
    QString upperName;
    QString upperfileExtension;
    // The entry is a symbolic link: listed as a file, never followed, opened or written.
    bool isSymbolicLink = false;

    QImage imageLogo() const;
    void setImageLogo(const QImage& image);

    // Same name and same path; an element without a name or path equals nothing.
    bool isEqual(const DirectoryElement& other) const;
    bool isEqualTo(const DirectoryElement& other) const { return isEqual(other); }
    bool operator==(const DirectoryElement& other) const { return isEqual(other); }
    size_t hash() const;

    // A field by its property name ("date", "fileSize", "upperName"...), for sorting
    // by a stored key; an invalid QVariant for a name that is none of them.
    QVariant valueForKey(const QString& key) const;

    void logProperty() const;

private:
    mutable QMutex imageMutex_;
    QImage imageLogo_;
};

using DirectoryElementPtr = std::shared_ptr<DirectoryElement>;
using DirectoryElementList = QList<DirectoryElementPtr>;

// The ticked entries of a list, in its order.
DirectoryElementList selectedElements(const DirectoryElementList& elements);

inline size_t qHash(const DirectoryElement& element, size_t seed = 0)
{
    return element.hash() ^ seed;
}
