#pragma once

#include <QString>

namespace ns {

// The type of a file named by its extension, in place of the platform's uniform types:
// the shared MIME database of the desktop knows the extensions.
class UniformType {
public:
    // The preferred MIME type for the extension ("pdf", "TXT"; a leading dot is
    // allowed); "application/octet-stream" for an extension nobody knows.
    static QString preferredMimeTypeForExtension(const QString& extension);
    // The same for a file's name or path, by its last extension.
    static QString preferredMimeTypeForFileName(const QString& fileName);
};

} // namespace ns
