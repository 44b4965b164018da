#include "platform/foundation/SingleByteTable.h"
#include "platform/foundation/StringEncoding.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using ns::SingleByteTable;
using ns::StringEncoding;

// A page built to show the decode's edges: ASCII, Cyrillic letters at C0 to FF (a run
// whose characters follow the bytes), scattered characters below them, and 98 and 9C
// left undefined. `swapped` moves 1A and 7F as the DOS pages of some converters do.
struct TestPage {
    bool swapped = false;

    std::optional<char16_t> unitOf(uchar byte) const
    {
        if (byte == 0x98 || byte == 0x9C)
            return std::nullopt;
        if (swapped && (byte == 0x1A || byte == 0x7F))
            return byte == 0x1A ? 0x7F : 0x1A;
        if (byte < 0x80)
            return byte;
        if (byte >= 0xC0)
            return char16_t(0x0410 + byte - 0xC0);
        return char16_t(0x2500 + (byte * 7) % 96);
    }

    SingleByteTable table() const
    {
        return SingleByteTable::of(
                   [this](QByteArrayView one) -> std::optional<QString> {
                       const std::optional<char16_t> unit = unitOf(uchar(one.front()));
                       return unit ? std::optional<QString>(QString(QChar(*unit))) : std::nullopt;
                   },
                   false)
            .value();
    }

    // The bytes looked up one by one.
    std::optional<QString> expected(const QByteArray& bytes) const
    {
        QString text;
        for (const char byte : bytes) {
            const std::optional<char16_t> unit = unitOf(uchar(byte));
            if (!unit)
                return std::nullopt;
            text += QChar(*unit);
        }
        return text;
    }
};

std::optional<QString> decoded(const SingleByteTable& table, const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    if (!table.decodeInto(bytes, reinterpret_cast<char16_t*>(text.data())))
        return std::nullopt;
    return text;
}

struct EdgeCase {
    const char* name;
    uchar byte;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& edge)
{
    return out << edge.name;
}

class SingleByteTableAmongAscii : public ::testing::TestWithParam<EdgeCase> {};

// The byte at every offset of inputs shorter than, as long as and longer than two
// vectors, the rest ASCII: each ends a run of ASCII at another place.
TEST_P(SingleByteTableAmongAscii, OneByteDecodesAsTheTableSaysAtEveryOffset)
{
    for (const bool swapped : {false, true}) {
        const TestPage page{swapped};
        const SingleByteTable table = page.table();
        for (int size = 1; size <= 40; ++size) {
            for (int at = 0; at < size; ++at) {
                QByteArray bytes(size, 'a');
                bytes[at] = char(GetParam().byte);
                SCOPED_TRACE(testing::Message() << "swapped " << swapped << ", size " << size << ", at " << at);
                EXPECT_EQ(decoded(table, bytes), page.expected(bytes));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, SingleByteTableAmongAscii,
                         ::testing::Values(EdgeCase{"FirstOfTheRun", 0xC0}, EdgeCase{"LastOfTheRun", 0xFF},
                                           EdgeCase{"JustBelowTheRun", 0xBF}, EdgeCase{"Scattered", 0x80},
                                           EdgeCase{"Undefined", 0x98}, EdgeCase{"LastAscii", 0x7F},
                                           EdgeCase{"Control", 0x1A}, EdgeCase{"Nul", 0x00}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SingleByteTable, NoBytesDecodeToNothing)
{
    const SingleByteTable table = TestPage{}.table();
    char16_t untouched = u'x';
    EXPECT_TRUE(table.decodeInto(QByteArrayView(), &untouched));
    EXPECT_EQ(untouched, u'x');
}

TEST(SingleByteTable, AgreesWithTheByteByByteLookupOnMixedText)
{
    for (const bool swapped : {false, true}) {
        const TestPage page{swapped};
        const SingleByteTable table = page.table();
        std::mt19937 random(7);
        // Mostly letters of the run and ASCII, now and then any byte at all.
        const QByteArray common("Hello, \xC0\xC1\xDF\xE0\xEF\xFF \x0A\x1A\x7F");
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes(int(random() % 70), '\0');
            for (char& byte : bytes)
                byte = random() % 50 == 0 ? char(random() % 256) : common.at(int(random() % common.size()));
            SCOPED_TRACE(testing::Message() << "swapped " << swapped << ", " << bytes.toHex().constData());
            ASSERT_EQ(decoded(table, bytes), page.expected(bytes));
        }
    }
}

// Every page of one byte a character: its bytes in one text, apart and side by side,
// decode as they do one by one, and each undefined byte fails the text it is put in.
TEST(SingleByteTable, EveryPageDecodesALongTextAsItsBytesOneByOne)
{
    for (const StringEncoding::Number encoding : StringEncoding::availableEncodings()) {
        if (StringEncoding::unitCount("\xC3\xA9", encoding) != 2)
            continue;
        SCOPED_TRACE(StringEncoding::ianaCharsetName(encoding).toStdString());
        QByteArray all;
        QString expected;
        QByteArray sideBySide;
        QString sideBySideExpected;
        QList<char> undefinedBytes;
        for (int byte = 0; byte < 256; ++byte) {
            const std::optional<QString> one = StringEncoding::decode(QByteArray(1, char(byte)), encoding);
            if (!one) {
                undefinedBytes.append(char(byte));
                continue;
            }
            all += QByteArray(1, char(byte)) + "text ";
            expected += *one + QStringLiteral("text ");
            sideBySide += char(byte);
            sideBySideExpected += *one;
        }
        all += sideBySide;
        expected += sideBySideExpected;
        EXPECT_EQ(StringEncoding::decode(all, encoding), expected);
        for (const char byte : undefinedBytes)
            EXPECT_EQ(StringEncoding::decode(all.left(37) + byte + all.mid(37), encoding), std::nullopt)
                << int(uchar(byte));
    }
}

} // namespace
