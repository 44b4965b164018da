#pragma once

#include "editor/TextEditSavePoint.h"

#include <QList>

#include <optional>

// The editor's undo history, apart from any screen: whole-text snapshots, oldest first,
// and the index of the one the text shows. A change always appends at the end, even after
// an undo, and the oldest snapshot drops out past the cap. A restore replaces the text by
// code, and the change that follows it is the restore's own echo: it is not recorded.
// More than one snapshot means the text changed since it was loaded or saved.
class SnapshotHistory {
public:
    static constexpr qint64 largestCap = 30;

    // The larger the file, the fewer whole-text copies are kept.
    static qint64 capForFileSize(quint64 bytes);

    explicit SnapshotHistory(qint64 cap = largestCap);

    qint64 cap() const { return cap_; }
    void setCap(qint64 cap);

    // Loaded or saved: the one snapshot of the text as it now stands.
    void reset(const TextEditSavePoint& loaded);
    // A change of the text; false when it was not recorded (the echo of a restore).
    bool record(const TextEditSavePoint& changed);
    // A text put in by code that must be undoable (the reload): always recorded.
    void recordReload(const TextEditSavePoint& reloaded);
    // The snapshot to show one step back or on, or nothing at either end.
    [[nodiscard]] std::optional<TextEditSavePoint> undo();
    [[nodiscard]] std::optional<TextEditSavePoint> redo();
    // The chosen snapshot is now shown; the next change is its echo.
    void restored();

    bool isChanged() const { return points_.size() > 1; }
    qint64 count() const { return points_.size(); }
    qint64 currentIndex() const { return currentIndex_; }
    const QList<TextEditSavePoint>& points() const { return points_; }

private:
    QList<TextEditSavePoint> points_;
    qint64 currentIndex_ = 0;
    qint64 cap_;
    bool echoPending_ = false;
};
