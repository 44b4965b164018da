#pragma once

#include <QString>

#include <functional>
#include <stop_token>

namespace ns {

// The file manager's copy of one item, for regular files only: a symbolic link, FIFO,
// socket, device or folder at the source is refused, never followed and never opened
// in a way that could block. The copy is written into a hidden file beside the target,
// then linked in under the target's name, so it appears whole or not at all and never
// replaces what is there; nothing is left behind when it fails. A source that changes
// while it is copied (its size or modification time differ after the copy, or it ends
// early) is a failed copy, and so is one asked to stop, which it looks at between
// pieces. Paths are their names' on-disk bytes (PathString).
class FileCopy {
public:
    enum class Outcome { Copied, TargetTaken, Failed, Stopped };
    struct Result {
        Outcome outcome = Outcome::Failed;
        // Why it was not copied, as the platform words it; empty when copied.
        QString errorDescription;
    };

    static Result copyRegularFile(const QString& sourcePath, const QString& targetPath,
                                  const std::stop_token& stop = {});
    // Tests change the source, or wait for a stop, between pieces through this; null in the app.
    using PieceCopied = std::function<void(qint64 copiedBytes, const std::stop_token& stop)>;
    static void setPieceCopiedForTesting(PieceCopied pieceCopied);

private:
    // Why the source cannot be copied, or an empty string when it is a regular file.
    static QString refusalOf(const QString& sourcePath);
};

} // namespace ns
