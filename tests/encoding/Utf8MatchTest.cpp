// How far a text and bytes agree as the text's UTF-8, from either end: the bytes the side
// file keeps unconverted, so any other form of a character must end the match.
#include "encoding/Utf8Match.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Expected reaches count UTF-16 code units of the text and bytes of the array separately, so a
// matched character outside the BMP adds 2 units and 4 bytes: in APairAtTheEdge, x and then the
// emoji give 3 units and 5 bytes.
struct MatchCase {
    const char* label;
    QString text;
    QByteArray bytes;
    Utf8Match::Reach fromStart;
    Utf8Match::Reach fromEnd;
};

std::ostream& operator<<(std::ostream& out, const MatchCase& match)
{
    return out << match.label;
}

QString repeated(const char* line, int times)
{
    return QString::fromUtf8(line).repeated(times);
}

// Takes the array by value, so each case changes its own copy and the array passed in stays as it
// was.
QByteArray withByte(QByteArray bytes, qsizetype at, char byte)
{
    bytes[at] = byte;
    return bytes;
}

const QString ascii = repeated("A line of plain letters.\n", 8);  // 200 units
const QString mixed = repeated("функция, 日本語, 😀 emoji.\n", 5);
// é is one UTF-16 unit but two UTF-8 bytes, while its Latin-1 form is one byte, so the Latin-1
// bytes disagree at exactly index 40 from either end.
const QString acuteInAs = QString(40, QLatin1Char('a')) + QChar(0x00E9) + QString(40, QLatin1Char('a'));

class Utf8Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Utf8Matching, ReachesAsFarAsTheBytesAreTheTextsOwnForm)
{
    const MatchCase& match = GetParam();
    const Utf8Match::Reach start = Utf8Match::fromStart(match.text, match.bytes);
    EXPECT_EQ(start.units, match.fromStart.units);
    EXPECT_EQ(start.bytes, match.fromStart.bytes);
    const Utf8Match::Reach end = Utf8Match::fromEnd(match.text, match.bytes);
    EXPECT_EQ(end.units, match.fromEnd.units);
    EXPECT_EQ(end.bytes, match.fromEnd.bytes);
}

// Byte 70 of the 200 becomes '#', so 70 agree from the start and the 129 after it agree from the
// end; bytes that stop short or cut a character give 0 from the end, since their last byte is not
// the end of the text's UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Matching,
    ::testing::Values(
        MatchCase{"Ascii", ascii, ascii.toUtf8(), {200, 200}, {200, 200}},
        MatchCase{"MixedScriptsAndAPairOfSurrogates", mixed, mixed.toUtf8(), {mixed.size(), mixed.toUtf8().size()},
                  {mixed.size(), mixed.toUtf8().size()}},
        MatchCase{"AnotherByteInsideABlock", ascii, withByte(ascii.toUtf8(), 70, '#'), {70, 70}, {129, 129}},
        MatchCase{"ALatin1Byte", acuteInAs, acuteInAs.toLatin1(), {40, 40}, {40, 40}},
        MatchCase{"AnOverlongForm", QStringLiteral("a/b"), QByteArray("a\xC0\xAF" "b"), {1, 1}, {1, 1}},
        MatchCase{"ALoneSurrogate", QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("cd"),
                  QByteArray("ab\xED\xA0\x80" "cd"), {2, 2}, {2, 2}},
        MatchCase{"APairAtTheEdge", QString::fromUtf8("x😀"), QByteArray("x\xF0\x9F\x98\x80"), {3, 5}, {3, 5}},
        MatchCase{"BytesThatEndFirst", QStringLiteral("abcdef"), QByteArray("abc"), {3, 3}, {0, 0}},
        MatchCase{"ACutCharacter", QString::fromUtf8("aé"), QByteArray("a\xC3"), {1, 1}, {0, 0}},
        MatchCase{"NoText", QString(), QByteArray("abc"), {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
