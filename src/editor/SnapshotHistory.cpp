/*
 * Implements the undo history declared in SnapshotHistory.h. record appends a snapshot and trims
 * the list to the cap. undo and redo move the index over the kept snapshots. restored arms a
 * one-time skip, so the change that a restore causes is not recorded.
 */
#include "editor/SnapshotHistory.h"

qint64 SnapshotHistory::capForFileSize(quint64 bytes)
{
    // The thresholds are checked from the largest down. A 150000-byte file gets 10 snapshots, a
    // 60000-byte file gets 20, and anything under 51200 bytes gets largestCap.
    if (bytes >= 204800)
        return 5;
    if (bytes >= 102400)
        return 10;
    if (bytes >= 51200)
        return 20;
    return largestCap;
}

SnapshotHistory::SnapshotHistory(qint64 cap) : cap_(cap)
{
    Q_ASSERT(cap > 0);
}

void SnapshotHistory::setCap(qint64 cap)
{
    Q_ASSERT(cap > 0);
    cap_ = cap;
}

void SnapshotHistory::reset(const TextEditSavePoint& loaded)
{
    points_ = {loaded};
    currentIndex_ = 0;
    echoPending_ = false;
}

bool SnapshotHistory::record(const TextEditSavePoint& changed)
{
    // The change that follows a restore is swallowed once, and the flag is cleared so the next
    // real change is recorded.
    if (echoPending_) {
        echoPending_ = false;
        return false;
    }
    points_.append(changed);
    ++currentIndex_;
    // With cap 5 and five snapshots at index 4, the append makes six at index 5; dropping the
    // oldest brings the list back to five at index 4.
    if (points_.size() > cap_) {
        points_.removeFirst();
        --currentIndex_;
    }
    return true;
}

void SnapshotHistory::recordReload(const TextEditSavePoint& reloaded)
{
    // The flag is cleared first, so a reload is recorded even right after a restore.
    echoPending_ = false;
    record(reloaded);
}

std::optional<TextEditSavePoint> SnapshotHistory::undo()
{
    if (currentIndex_ <= 0)
        return std::nullopt;
    --currentIndex_;
    return points_.at(currentIndex_);
}

std::optional<TextEditSavePoint> SnapshotHistory::redo()
{
    if (currentIndex_ + 1 >= points_.size())
        return std::nullopt;
    ++currentIndex_;
    return points_.at(currentIndex_);
}

void SnapshotHistory::restored()
{
    echoPending_ = true;
}
