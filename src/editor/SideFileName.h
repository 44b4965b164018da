#pragma once

#include <QString>

// Where a document's autosave side file may lie: beside the document in its own folder
// inside Documents, named "<name>.temp" or one of that name's free-name alternatives
// ("<name>(N).temp"), with no link at any step down from Documents. Nothing
// else is ever written or removed as a side file, whatever a record says. Any thread.
class SideFileName {
public:
    SideFileName() = delete;

    // "%@.temp" of the document's path without its extension.
    static QString wantedFor(const QString& documentPath);
    static bool isSideFileOf(const QString& documentPath, const QString& sidePath);

private:
    // An absolute path below Documents as it stands: no empty, "." or ".." part.
    static bool isInsideDocuments(const QString& path);
    static bool hasNameForm(const QString& documentPath, const QString& sideName);
    // Every folder there from Documents down to the folder is a folder, no link.
    static bool hasNoLinkOnTheWay(const QString& folder);
};
