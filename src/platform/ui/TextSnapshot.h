#pragma once

#include <QString>

#include <memory>

namespace ui {

// A text as it stood at a moment, kept while the text it was taken from is edited on.
// Taken from an ExactText, it holds no copy: each later edit leaves behind only what it
// replaced, and the snapshot's text is put together again when it is asked for. So an
// edit of a large text that snapshots share does not copy the whole text. Used on the
// thread of the text it was taken from.
class TextSnapshot {
public:
    // One version of an edited text: the newest holds the text itself (through the
    // ExactText that owns it, or its own copy once that is gone); an older one the edit
    // that made the next version from it, reversed.
    struct Version {
        const QString* live = nullptr;  // the owner's text while this is its newest version
        QString whole;                  // the text, once the owner let this version go whole
        std::shared_ptr<Version> newer; // with an edit of [from, from + insertedLength) that replaced `removed`
        qsizetype from = 0;
        qsizetype insertedLength = 0;
        QString removed;
    };

    TextSnapshot() = default;
    explicit TextSnapshot(const QString& text);
    explicit TextSnapshot(std::shared_ptr<Version> version) : version_(std::move(version)) {}

    QString text() const;

private:
    std::shared_ptr<Version> version_;
};

} // namespace ui
