#include "library/FolderListing.h"

#include "app/FileManage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"

#include <QSet>

#include <algorithm>

namespace {

// Values of one key are all of one type: dates, sizes or texts.
bool isLess(const QVariant& left, const QVariant& right)
{
    if (left.metaType().id() == QMetaType::QDateTime)
        return left.toDateTime() < right.toDateTime();
    if (left.metaType().id() == QMetaType::QString)
        return left.toString() < right.toString();
    return left.toULongLong() < right.toULongLong();
}

} // namespace

FolderListing FolderListing::make(const Inputs& inputs)
{
    FolderListing listing;
    listing.orignal = FileManage::getFolderContents(inputs.folderPath);
    tickPaths(listing.orignal, inputs.pathsToTick);
    NSLOG(ns::StringFormat::with(QStringLiteral("Sort Key:%@"), inputs.sortKey));
    sortByKey(listing.orignal, knownSortKeyOr(inputs.sortKey));
    listing.search = filtered(listing.orignal, inputs.filterText);
    return listing;
}

QString FolderListing::storedSortKey()
{
    return knownSortKeyOr(
        ns::UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(sortPreferenceKey)));
}

QString FolderListing::knownSortKeyOr(const QString& key)
{
    static const QStringList known = {QStringLiteral("date"), QStringLiteral("fileSize"),
                                      QStringLiteral("upperfileExtension"), QStringLiteral("upperName")};
    return known.contains(key) ? key : QString::fromLatin1(defaultSortKey);
}

void FolderListing::sortByKey(DirectoryElementList& elements, const QString& key)
{
    std::stable_sort(elements.begin(), elements.end(), [&key](const DirectoryElementPtr& a, const DirectoryElementPtr& b) {
        return isLess(a->valueForKey(key), b->valueForKey(key));
    });
}

DirectoryElementList FolderListing::filtered(const DirectoryElementList& elements, const QString& text)
{
    if (text.isEmpty())
        return elements;
    DirectoryElementList matching;
    for (const DirectoryElementPtr& element : elements) {
        if (element->name.contains(text, Qt::CaseInsensitive))
            matching.append(element);
    }
    return matching;
}

QStringList FolderListing::pathsOf(const DirectoryElementList& elements)
{
    QStringList paths;
    for (const DirectoryElementPtr& element : elements)
        paths.append(element->path);
    return paths;
}

void FolderListing::tickPaths(const DirectoryElementList& elements, const QStringList& paths)
{
    const QSet<QString> ticked(paths.cbegin(), paths.cend());
    for (const DirectoryElementPtr& element : elements)
        element->selected = ticked.contains(element->path);
}
