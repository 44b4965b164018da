// The decode in pieces must give what the decode in one piece gives, in every encoding:
// the same text, the same count of bytes decoded, and failure where it fails.
#include "EncodingTestSupport.h"
#include "encoding/StringDecode.h"

#include <stop_token>

namespace {

using ns::StringEncoding;

constexpr quint64 untouched = 777;
// Short pieces, so that a few lines are cut in many places.
constexpr qsizetype shortPiece = 5;

// Lines of the characters of many scripts that the encoding has, with CRLF, LF and CR.
QString textIn(StringEncoding::Number encoding)
{
    const QString candidates = QString::fromUtf8("aZ09 ~\\\t€ЖжΩαあア漢字한국ščřőŁ¢£¥©±µ×÷ğşØ‐“”😀");
    QStringList characters;
    for (qsizetype at = 0; at < candidates.size(); at += candidates.at(at).isHighSurrogate() ? 2 : 1) {
        const QString character = candidates.mid(at, candidates.at(at).isHighSurrogate() ? 2 : 1);
        if (StringEncoding::encode(character, encoding))
            characters.append(character);
    }
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")};
    QString text;
    for (int line = 0; line < 40; ++line)
        text += characters.mid(0, line % (characters.size() + 1)).join(QString()) + QString::number(line) + breaks[line % 3];
    return text;
}

struct Decoded {
    QString text;
    quint64 length = untouched;
};

Decoded wholeDecode(const QByteArray& bytes, StringEncoding::Number encoding)
{
    Decoded decoded;
    decoded.text = StringDecode::getDecodedString(bytes, encodeObjOf(encoding), decoded.length);
    return decoded;
}

Decoded piecewiseDecode(const QByteArray& bytes, StringEncoding::Number encoding, const std::stop_token& stop = {})
{
    Decoded decoded;
    decoded.text = StringDecode::getDecodedString(bytes, encodeObjOf(encoding), decoded.length, stop, shortPiece);
    return decoded;
}

// The bytes as they are, cut inside their last character, and with a byte no text of
// the encoding has early on (where some encodings take it, both decodes agree anyway).
QList<std::pair<const char*, QByteArray>> variantsOf(const QByteArray& bytes)
{
    QByteArray broken = bytes;
    broken.insert(bytes.size() / 3, "\xFF\xFE\x80\x1B", 4);
    return {{"whole", bytes}, {"cut short", bytes.first(bytes.size() - 1)},
            {"cut shorter", bytes.first(bytes.size() - 3)}, {"broken inside", broken}};
}

class PiecewiseDecode : public ::testing::TestWithParam<StringEncoding::Number> {};

TEST_P(PiecewiseDecode, GivesWhatTheDecodeInOnePieceGives)
{
    const StringEncoding::Number encoding = GetParam();
    const QByteArray bytes = encoded(textIn(encoding), encoding);
    ASSERT_FALSE(bytes.isEmpty()) << StringEncoding::ianaCharsetName(encoding).toStdString();
    for (const auto& [variant, input] : variantsOf(bytes)) {
        SCOPED_TRACE(variant);
        const Decoded whole = wholeDecode(input, encoding);
        const Decoded pieces = piecewiseDecode(input, encoding);
        EXPECT_EQ(pieces.text, whole.text);
        EXPECT_EQ(pieces.text.isNull(), whole.text.isNull());
        EXPECT_EQ(pieces.length, whole.length);
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, PiecewiseDecode, ::testing::ValuesIn(StringEncoding::availableEncodings()),
                         [](const auto& info) {
                             std::string name = StringEncoding::ianaCharsetName(info.param).toStdString();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

TEST(PiecewiseDecodeStop, AStopAskedForGivesNoText)
{
    const QByteArray bytes = encoded(textIn(StringEncoding::UTF8), StringEncoding::UTF8);
    std::stop_source stop;
    stop.request_stop();
    const Decoded decoded = piecewiseDecode(bytes, StringEncoding::UTF8, stop.get_token());
    EXPECT_TRUE(decoded.text.isNull());
    EXPECT_EQ(decoded.length, untouched);
}

} // namespace
