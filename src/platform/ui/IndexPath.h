#pragma once

#include <QDebug>
#include <QHashFunctions>

#include <compare>

namespace ui {

// A row of a table: its section and its row within the section. Ordered by section,
// then row. The default path (-1, -1) is the invalid one.
class IndexPath {
public:
    IndexPath() = default;
    IndexPath(int row, int section) : section_(section), row_(row) {}

    static IndexPath indexPathForRow(int row, int section) { return IndexPath(row, section); }

    int section() const { return section_; }
    int row() const { return row_; }
    bool isValid() const { return section_ >= 0 && row_ >= 0; }

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
    friend bool operator==(const IndexPath&, const IndexPath&) = default;

private:
    int section_ = -1;
    int row_ = -1;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.section(), path.row());
}

QDebug operator<<(QDebug debug, const IndexPath& path);

} // namespace ui
