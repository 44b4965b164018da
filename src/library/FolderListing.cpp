/*
 * Builds a folder listing in one pass: it reads the folder, restores ticks by path, sorts by a
 * checked key and then filters by name. The static helpers are also called on their own; the sort
 * sheet uses knownSortKeyOr, so the key that marks a choice and the key that orders the rows come
 * from the same function.
 */
#include "library/FolderListing.h"

#include "app/FileManage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Each entry's value is read once, then the entries are ordered by it.
template <typename Value, typename Read>
void sortByValue(DirectoryElementList& elements, Read read)
{
    // Each entry's value is copied into a pair once, so the comparisons never reach back into the
    // entries.
    std::vector<std::pair<Value, DirectoryElementPtr>> keyed;
    keyed.reserve(size_t(elements.size()));
    for (const DirectoryElementPtr& element : std::as_const(elements))
        keyed.emplace_back(read(*element), element);
    // stable_sort compares the value alone, so equal values keep their listing order; for example,
    // two 0-byte files stay as listed.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The results are written back in place, so the caller's list object is reordered rather than
    // replaced.
    for (qsizetype i = 0; i < elements.size(); ++i)
        elements[i] = keyed[size_t(i)].second;
}

} // namespace

FolderListing FolderListing::make(const Inputs& inputs)
{
    FolderListing listing;
    listing.orignal = FileManage::getFolderContents(inputs.folderPath);
    // Ticks are restored before the sort and the filter, so the filtered rows carry the same
    // ticks.
    tickPaths(listing.orignal, inputs.pathsToTick);
    NSLOG(ns::StringFormat::with(QStringLiteral("Sort Key:%@"), inputs.sortKey));
    // The raw key is logged and then replaced by a known one: empty gives date, and anything
    // unknown gives the file type.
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
    // isEmpty covers both a missing preference and an empty string, and both give the default.
    if (key.isEmpty())
        return QString::fromLatin1(defaultSortKey);
    // A value stored by no choice of the sheet is read as the file type, as the sheet marks it.
    return known.contains(key) ? key : QStringLiteral("upperfileExtension");
}

void FolderListing::sortByKey(DirectoryElementList& elements, const QString& key)
{
    // Every order is ascending, and the last branch takes date along with any other key.
    if (key == QLatin1String("fileSize"))
        sortByValue<quint64>(elements, [](const DirectoryElement& e) { return e.fileSize; });
    else if (key == QLatin1String("upperName"))
        sortByValue<QString>(elements, [](const DirectoryElement& e) { return e.upperName; });
    else if (key == QLatin1String("upperfileExtension"))
        sortByValue<QString>(elements, [](const DirectoryElement& e) { return e.upperfileExtension; });
    else
        sortByValue<QDateTime>(elements, [](const DirectoryElement& e) { return e.date; });
}

DirectoryElementList FolderListing::filtered(const DirectoryElementList& elements, const QString& text)
{
    if (text.isEmpty())
        return elements;
    DirectoryElementList matching;
    for (const DirectoryElementPtr& element : elements) {
        // Only the name is matched, never the path; the filter "rep" keeps "Report.pdf".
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
    // A set gives each entry a quick lookup; every entry's tick is overwritten, so an earlier tick
    // whose path is not listed is cleared.
    const QSet<QString> ticked(paths.cbegin(), paths.cend());
    for (const DirectoryElementPtr& element : elements)
        element->selected = ticked.contains(element->path);
}
