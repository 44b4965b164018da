/*
 * Decides, from the path text and the file system, whether a path may be a document's side file. A
 * candidate must lie in Documents with clean components and differ from the document. It must also
 * share the document's folder and be named "<base>.temp" or "<base>(N).temp", with N a plain
 * non-negative decimal. Every existing step from Documents down to that folder must be a
 * directory.
 */
#include "editor/SideFileName.h"

#include <algorithm>

#include "platform/foundation/Container.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <QStringList>

namespace {

const QString sideExtension = QStringLiteral(".temp");

} // namespace

QString SideFileName::wantedFor(const QString& documentPath)
{
    return ns::StringFormat::with(QStringLiteral("%@.temp"), ns::PathString::deletingPathExtension(documentPath));
}

bool SideFileName::isSideFileOf(const QString& documentPath, const QString& sidePath)
{
    // A path equal to the document is never its own side file.
    if (!isInsideDocuments(documentPath) || !isInsideDocuments(sidePath) || sidePath == documentPath)
        return false;
    const QString folder = ns::PathString::deletingLastPathComponent(documentPath);
    return ns::PathString::deletingLastPathComponent(sidePath) == folder
        && hasNameForm(documentPath, ns::PathString::lastPathComponent(sidePath)) && hasNoLinkOnTheWay(folder);
}

bool SideFileName::isInsideDocuments(const QString& path)
{
    const QString documents = ns::Container::documentsPath() + QLatin1Char('/');
    // Documents itself fails, and so does a sibling such as "Documents2/x": the prefix carries the
    // slash, and something must follow it.
    if (!path.startsWith(documents) || path.size() <= documents.size())
        return false;
    // Clean: no empty, "." or ".." component, compared by the text itself.
    const QStringList components = path.mid(documents.size()).split(QLatin1Char('/'));
    return std::none_of(components.cbegin(), components.cend(), [](const QString& component) {
        return component.isEmpty() || component == QLatin1String(".") || component == QLatin1String("..");
    });
}

bool SideFileName::hasNameForm(const QString& documentPath, const QString& sideName)
{
    // For ".../notes.txt" the wanted name is "notes.temp", so base is "notes"; "notes(3).temp"
    // then gives a counter starting at index 6, 13 − 5 − 2 − 5 = 1 character long, "3".
    const QString base = ns::PathString::lastPathComponent(wantedFor(documentPath)).chopped(sideExtension.size());
    if (sideName == base + sideExtension)
        return true;
    if (!sideName.startsWith(base + QLatin1Char('(')) || !sideName.endsWith(QLatin1Char(')') + sideExtension))
        return false;
    const QString counter = sideName.mid(base.size() + 1, sideName.size() - base.size() - 2 - sideExtension.size());
    bool number = false;
    const qint64 value = counter.toLongLong(&number);
    // The round trip through QString::number rejects "03", "+3", "-0" and an empty counter.
    return number && value >= 0 && QString::number(value) == counter;
}

// A folder that is gone is no damage: nothing can be written there.
bool SideFileName::hasNoLinkOnTheWay(const QString& folder)
{
    const QString documents = ns::Container::documentsPath();
    QString step = documents;
    const QStringList below = folder.mid(documents.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Index −1 checks Documents itself before each step below it.
    for (qsizetype index = -1; index < below.size(); ++index) {
        if (index >= 0)
            step = ns::PathString::appendingPathComponent(step, below.at(index));
        const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(step);
        if (!attributes)
            return true;
        // An item that exists but is not a directory fails the whole path.
        if (!attributes->isDirectory())
            return false;
    }
    return true;
}
