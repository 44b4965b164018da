#pragma once

#include <QtGlobal>

namespace ns {

// A run of a text: where it starts and how many UTF-16 units it spans.
struct Range {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }

    friend bool operator==(const Range&, const Range&) = default;
};

} // namespace ns
