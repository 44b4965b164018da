#pragma once

#include "app/DirectoryElement.h"

#include <QString>
#include <QStringList>

// One finished listing of a folder as the file list shows it: the entries sorted by
// the sort key, the ticks restored, and the rows that the filter text leaves. It is
// made from plain inputs, so it can be made on any thread; its entries are new and
// belong to nobody else until it is handed over.
class FolderListing {
public:
    struct Inputs {
        QString folderPath;
        QStringList pathsToTick;  // entries with one of these exact paths come ticked
        QString sortKey;          // one of the four known keys (storedSortKey)
        QString filterText;       // null or empty: no filter
    };

    DirectoryElementList orignal;  // the whole listing, sorted
    DirectoryElementList search;   // the rows: the listing itself, or the entries the filter leaves

    static FolderListing make(const Inputs& inputs);

    // The key the list sorts by and the sort sheet marks: the stored "filesSortMethod"
    // when it is one of "date", "fileSize", "upperfileExtension" and "upperName", "date"
    // when it is absent or empty, "upperfileExtension" for any other value. Main thread.
    static QString storedSortKey();
    static QString knownSortKeyOr(const QString& key);

    // Ascending by the key (any other than the four sorts by date); entries with equal
    // values keep their order.
    static void sortByKey(DirectoryElementList& elements, const QString& key);
    // Entries whose name holds the text, in any case; all of them for no text.
    static DirectoryElementList filtered(const DirectoryElementList& elements, const QString& text);
    static QStringList pathsOf(const DirectoryElementList& elements);
    // Ticks exactly the entries whose path is one of these.
    static void tickPaths(const DirectoryElementList& elements, const QStringList& paths);

    static constexpr char sortPreferenceKey[] = "filesSortMethod";
    static constexpr char defaultSortKey[] = "date";
};
