#pragma once

#include "app/DirectoryElement.h"
#include "app/TypedPath.h"
#include "platform/foundation/FileCopy.h"

#include <QList>
#include <QString>

#include <functional>
#include <stop_token>

// What the library does to its entries, apart from any screen: new file, new folder and
// rename in one folder, moving entries into it, moving them to the library's trash,
// removing everything, and copying a file in from outside (handed over, or imported).
// Each answers what it made, or why it made nothing, and a screen asks, then shows the
// answer; the editor hears of every entry that moved (AppHooks). Entries are
// reached by their paths, which keep the names' bytes; a link is moved or removed
// itself, never followed, and nothing ever replaces what is already there. The copies
// may run on any thread; the rest on the main thread.
class LibraryOperations {
public:
    // The extension of a PDF's side file, which moves along with it.
    static constexpr char companionExtension[] = "arch";

    // A new file or folder, or a rename.
    struct Made {
        enum class Status { Made, Refused, Failed };
        Status status = Status::Failed;
        // What was made; the path tried when it failed.
        QString path;
        // Why the name is asked again.
        TypedPath::Refusal refusal = TypedPath::Refusal::None;
        explicit operator bool() const { return status == Status::Made; }
    };

    // Where each entry went, of those that moved, in the order given.
    struct Moved {
        QString from;
        QString to;
    };
    struct Moves {
        QList<Moved> moved;
        bool allMoved = true;
    };

    // A file copied in from outside.
    struct Copy {
        // The path tried last: the copy's, once copied.
        QString target;
        ns::FileCopy::Result result;
    };

    // The operations that make or move something inside the folder.
    explicit LibraryOperations(const QString& folder);
    QString folder() const { return folder_; }

    // An empty text file: a name without a dot becomes a ".txt", a taken one the next free name.
    Made newFile(const QString& typed) const;
    // The folder the name gives, with the missing ones on the way; a taken name is asked again.
    Made newFolder(const QString& typed) const;
    // Where a rename to the typed name leads, or why it is asked again.
    TypedPath::Resolution renameTarget(const QString& typed) const;
    // Whether a rename to the typed name changes a file's extension, which is asked about first.
    static bool changesExtension(const DirectoryElement& entry, const QString& typed);
    // The entry under the typed name in the folder.
    Made rename(const QString& entryPath, const QString& typed) const;
    // Each entry into the folder under its own name; a PDF's side file follows it.
    Moves moveHere(const DirectoryElementList& entries) const;

    // Each entry into the library's trash, under a free name there.
    static Moves moveToTrash(const DirectoryElementList& entries);
    // Every entry of the library, hidden ones and the trash included; whether it is empty afterwards.
    static bool removeAll();

    // The file handed over (a link stands for the file it leads to) into the library's
    // root, under its own name or the next free one from 0.
    static Copy copyHandedOver(const QString& source, const std::stop_token& stop = {});
    // The first free path an import of the source takes in the folder.
    QString importTarget(const QString& source) const;
    // The source into the folder: at the first target, else, when that name was taken
    // meanwhile, at the next free one.
    Copy import(const QString& source, const QString& firstTarget, const std::stop_token& stop = {}) const;
    // The path when nothing is there, else the first free "<path>(N).<ext>", N from 2.
    static QString freeImportPath(const QString& path);

private:
    bool moveEntryHere(const QString& path, Moves& moves) const;
    void moveCompanionHere(const QString& path) const;
    // A move done: answered, and followed by the editor.
    static void record(Moves& moves, const QString& from, const QString& to);
    static Copy copyToFreeName(const QString& source, const QString& firstTarget,
                               const std::function<QString()>& nextFree, const std::stop_token& stop);

    QString folder_;
};
