#include "platform/foundation/SingleByteTable.h"

namespace ns {

namespace {

// Most bytes above 7F of a page of one byte a character decode alone; few of a page of
// several (lead bytes need the bytes after them).
constexpr int fewestSingleHighBytes = 96;

bool isC1Control(char16_t unit)
{
    return unit >= 0x80 && unit <= 0x9F;
}

} // namespace

std::optional<SingleByteTable> SingleByteTable::of(const DecodeOne& decodeOne, bool controlsAbove7F)
{
    SingleByteTable table;
    int highBytes = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char one = char(byte);
        const std::optional<QString> text = decodeOne(QByteArrayView(&one, 1));
        if (text && text->size() > 1)
            return std::nullopt;
        const bool defined = text && text->size() == 1 && (controlsAbove7F || !isC1Control(text->at(0).unicode()));
        table.units_[size_t(byte)] = defined ? text->at(0).unicode() : undefined;
        if (defined && byte >= 0x80)
            ++highBytes;
    }
    if (highBytes < fewestSingleHighBytes)
        return std::nullopt;
    return table;
}

bool SingleByteTable::decodeInto(QByteArrayView bytes, char16_t* units) const
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    char16_t seen = 0;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const char16_t unit = units_[data[index]];
        units[index] = unit;
        seen |= unit == undefined ? 1 : 0;
    }
    return seen == 0;
}

} // namespace ns
