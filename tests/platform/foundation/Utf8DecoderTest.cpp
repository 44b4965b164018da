#include "platform/foundation/Utf8Decoder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>

namespace {

using ns::Utf8Decoder;

// A decode's answer: its units, or nothing where it failed.
std::optional<std::u16string> decoded(QByteArrayView bytes, qsizetype room, bool oneByOne)
{
    std::u16string units(size_t(room), u'\0');
    const bool done = oneByOne ? Utf8Decoder::decodeIntoOneByOne(bytes, units.data(), room)
                               : Utf8Decoder::decodeInto(bytes, units.data(), room);
    return done ? std::optional(units) : std::nullopt;
}

// Holds the fast decode to the plain one on the bytes, into room for what they count
// and into room of a unit a byte, and for valid bytes to Qt's reading of them.
void expectSameAsOneByOne(const QByteArray& bytes)
{
    const qsizetype room = Utf8Decoder::unitCount(bytes);
    const std::optional<std::u16string> fast = decoded(bytes, room, false);
    const std::optional<std::u16string> plain = decoded(bytes, room, true);
    ASSERT_EQ(fast, plain) << bytes.toHex(' ').constData();
    std::u16string roomy(size_t(bytes.size()), u'\0');
    const std::optional<qsizetype> written = Utf8Decoder::decodeIntoRoom(bytes, roomy.data(), bytes.size());
    ASSERT_EQ(written.has_value(), fast.has_value()) << bytes.toHex(' ').constData();
    if (written) {
        EXPECT_EQ(roomy.substr(0, size_t(*written)), *fast) << bytes.toHex(' ').constData();
    }
    if (fast) {
        EXPECT_EQ(QString::fromStdU16String(*fast), QString::fromUtf8(bytes)) << bytes.toHex(' ').constData();
    }
}

struct EdgeCase {
    const char* name;
    QByteArray bytes;
    bool valid;
};

const EdgeCase edgeCases[] = {
    {"TwoBytesLowest", "\xC2\x80", true},
    {"TwoBytesHighest", "\xDF\xBF", true},
    {"Cyrillic", "\xD0\xAF", true},
    {"ThreeBytes", "\xE2\x82\xAC", true},
    {"ThreeBytesLowest", "\xE0\xA0\x80", true},
    {"BelowSurrogates", "\xED\x9F\xBF", true},
    {"FourBytes", "\xF0\x9F\x98\x80", true},
    {"HighestCharacter", "\xF4\x8F\xBF\xBF", true},
    {"OverlongC0", "\xC0\xAF", false},
    {"OverlongC1", "\xC1\xBF", false},
    {"OverlongE0", "\xE0\x9F\xBF", false},
    {"OverlongF0", "\xF0\x8F\xBF\xBF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"AboveUnicode", "\xF4\x90\x80\x80", false},
    {"LeadF5", "\xF5\x80\x80\x80", false},
    {"ByteFF", "\xFF", false},
    {"StrayContinuation", "\x80", false},
    {"TwoStrayContinuations", "\xBF\x80", false},
    {"LeadThenAscii", "\xD0\x41", false},
    {"LeadThenLead", "\xD0\xD0\xAF", false},
    {"ThreeBytesCutShort", "\xE2\x82\x41", false},
    {"FourBytesCutShort", "\xF0\x9F\x98\x41", false},
};

// `length` bytes of whole characters before the case: Cyrillic pairs, an ASCII byte
// where the length is odd.
QByteArray prefixOf(int length)
{
    return QByteArray("\xD0\x96").repeated(length / 2) + QByteArray(length % 2, 'a');
}

const QByteArray suffix = QByteArray("\xD0\xB6\xD0\xB8\xD0\xBB\xD0\xB8-\xD0\xB1\xD1\x8B\xD0\xBB\xD0\xB8 ").repeated(2)
                        + QByteArray(24, 'z');

// Each edge case at every offset around a vector's edges, within and at the end of the
// text, with Cyrillic before it and Cyrillic and ASCII after it.
TEST(Utf8Decoder, EdgeCasesAtEveryOffsetDecodeAsThePlainDecodeDoes)
{
    for (const EdgeCase& edge : edgeCases) {
        for (int offset = 0; offset <= 40; ++offset) {
            SCOPED_TRACE(testing::Message() << edge.name << " at " << offset);
            const QByteArray within = prefixOf(offset) + edge.bytes + suffix;
            const QByteArray atTheEnd = prefixOf(offset) + edge.bytes;
            for (const QByteArray& bytes : {within, atTheEnd}) {
                expectSameAsOneByOne(bytes);
                const qsizetype room = Utf8Decoder::unitCount(bytes);
                EXPECT_EQ(decoded(bytes, room, false).has_value(), edge.valid);
            }
        }
    }
}

// A sequence cut by the text's end fails wherever the end falls.
TEST(Utf8Decoder, ASequenceCutByTheEndFails)
{
    for (const QByteArray& cut : {QByteArray("\xD0"), QByteArray("\xE2\x82"), QByteArray("\xF0\x9F\x98")}) {
        for (int offset = 0; offset <= 40; ++offset) {
            const QByteArray bytes = prefixOf(offset) + suffix + cut;
            EXPECT_FALSE(decoded(bytes, Utf8Decoder::unitCount(bytes), false)) << bytes.toHex(' ').constData();
        }
    }
}

// Room for one unit fewer or more than the bytes give fails, as the plain decode does.
TEST(Utf8Decoder, RoomOtherThanTheUnitsFails)
{
    const QByteArray bytes = (prefixOf(21) + suffix).repeated(3);
    const qsizetype room = Utf8Decoder::unitCount(bytes);
    EXPECT_TRUE(decoded(bytes, room, false));
    for (const qsizetype wrong : {room - 1, room + 1, room - 16, room + 16}) {
        EXPECT_FALSE(decoded(bytes, wrong, false)) << wrong;
        EXPECT_FALSE(decoded(bytes, wrong, true)) << wrong;
    }
}

// Random texts of ASCII and characters of two to four bytes, some with a byte changed,
// dropped or cut off, decode as the plain decode does.
TEST(Utf8Decoder, RandomTextsDecodeAsThePlainDecodeDoes)
{
    const QByteArray characters[] = {"a", " ", "\n", "\xD0\x96", "\xD1\x8F", "\xC3\xA9", "\xDF\xBF",
                                     "\xE2\x80\x94", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};
    const char damage[] = {'\x80', '\xBF', '\xC0', '\xC1', '\xC2', '\xE0', '\xED', '\xF4', '\xF5', '\xFF', 'a'};
    std::mt19937 random(40);
    std::uniform_int_distribution<int> length(0, 90);
    std::uniform_int_distribution<int> character(0, int(std::size(characters)) - 1);
    std::uniform_int_distribution<int> harm(0, int(std::size(damage)) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    // Mostly Cyrillic with spaces, as Russian text is; one text in four of any characters.
    const auto nextCharacter = [&](bool russian) {
        return russian ? characters[percent(random) < 15 ? 1 : 3 + percent(random) % 2] : characters[character(random)];
    };
    for (int sample = 0; sample < 4000; ++sample) {
        const bool russian = sample % 4 != 0;
        QByteArray bytes;
        for (int count = length(random); count > 0; --count)
            bytes += nextCharacter(russian);
        const bool damaged = !bytes.isEmpty() && percent(random) < 50;
        if (damaged) {
            const qsizetype at = qsizetype(std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random));
            if (percent(random) < 50)
                bytes[at] = damage[harm(random)];
            else
                bytes.remove(at, 1);
        }
        expectSameAsOneByOne(bytes);
        if (!damaged) {
            EXPECT_TRUE(decoded(bytes, Utf8Decoder::unitCount(bytes), false)) << bytes.toHex(' ').constData();
        }
    }
}

// The count is the UTF-16 length of valid text of every kind of character, also past
// the thousands of bytes after which the vector count sums its lanes.
TEST(Utf8Decoder, CountsTheUnitsOfLongTexts)
{
    const QByteArray mixed("a \xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xC3\xA9z");
    for (const qsizetype copies : {0, 1, 2, 150, 255, 256, 257, 1000}) {
        for (qsizetype shift = 0; shift < 17; ++shift) {
            const QByteArray bytes = QByteArray(shift, 'a') + mixed.repeated(copies) + "\xD0\xAF";
            EXPECT_EQ(Utf8Decoder::unitCount(bytes), QString::fromUtf8(bytes).size()) << copies << " after " << shift;
        }
    }
}

} // namespace
