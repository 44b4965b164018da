#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace ns {

// The characters of a code page of one byte a character, read from its converter once,
// so that text in it decodes by looking each byte up: many times faster than a
// converter, and the same strict answer. A byte the page leaves undefined fails the
// whole decode, also where the converter gives a C1 control for it in a page that has
// no controls there.
class SingleByteTable {
public:
    using DecodeOne = std::function<std::optional<QString>(QByteArrayView)>;

    // The page's table, when each of its bytes is a character of its own (or none);
    // nothing for an encoding of several bytes a character. `controlsAbove7F` tells
    // that the page itself puts the C1 controls at 80 to 9F (the ISO 8859 pages).
    static std::optional<SingleByteTable> of(const DecodeOne& decodeOne, bool controlsAbove7F);

    // Decodes into room for one unit a byte; false at the first undefined byte.
    bool decodeInto(QByteArrayView bytes, char16_t* units) const;

private:
    // A run of bytes whose characters follow each other as the bytes do: a byte in it
    // decodes by adding one offset. Below 80 it is ASCII, or most of it where a page
    // moves a few controls; above, mostly a script's letters.
    struct Run {
        uchar first = 0;
        uchar last = 0;
        char16_t offset = 0;
    };

    // The longest run among the bytes from `from` to before `to`; nothing when none of
    // them is defined.
    std::optional<Run> longestRun(int from, int to) const;
    // The last byte of the run that starts at `first`.
    int lastFollowing(int first) const;
    bool decodeByTable(const uchar* data, qsizetype size, char16_t* units) const;
    bool decodeSixteenAtATime(const uchar* data, qsizetype size, char16_t* units, Run low, Run high) const;

    static constexpr char16_t undefined = 0xFFFF;  // a noncharacter no page holds
    std::array<char16_t, 256> units_{};
    std::optional<Run> lowRun_;
    std::optional<Run> highRun_;
};

} // namespace ns
