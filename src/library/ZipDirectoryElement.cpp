/*
 * Splits a selected entry's full path into the zip job's form: the folder that holds it, relative
 * to the library root, and its last component.
 */
#include "library/ZipDirectoryElement.h"

#include "app/FileManage.h"
#include "platform/foundation/PathString.h"

using ns::PathString;

std::shared_ptr<ZipDirectoryElement> ZipDirectoryElement::initWithDirectoryElement(const DirectoryElement& element)
{
    auto zipElement = std::make_shared<ZipDirectoryElement>();
    zipElement->path = relativeToRoot(PathString::deletingLastPathComponent(element.path));
    zipElement->name = PathString::lastPathComponent(element.path);
    zipElement->elementType = element.elementType;
    return zipElement;
}

// Measured from the root itself, not from a "Documents/" that the home's own path may hold.
QString ZipDirectoryElement::relativeToRoot(const QString& fullPath)
{
    const QString rootPrefix = PathString::appendingPathComponent(FileManage::getRootQuilFilePath(), QString())
        + QLatin1Char('/');
    // The prefix ends in "/", so a sibling such as root2/x does not match, and the root itself,
    // which lacks the slash, gives "".
    return fullPath.startsWith(rootPrefix) ? fullPath.mid(rootPrefix.size()) : QString(QLatin1String(""));
}
