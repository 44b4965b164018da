#pragma once

#include <QByteArray>
#include <QString>

namespace ns {

// Writes a whole file at once: the bytes go to a temporary file that replaces the
// target only when everything was written, so a failure leaves the old file as it was.
class AtomicFile {
public:
    static bool write(const QString& path, const QByteArray& bytes);
};

} // namespace ns
