#include "viewer/encoding/ReadingConfidence.h"

#include "viewer/encoding/StringDecode.h"

#include <algorithm>

namespace {

using ns::StringEncoding;
using SE = StringEncoding;

// Below this a rival reading does not count, nor does the answer's own.
constexpr double readableEnough = 0.7;
// An answer that a common page reads as other text, just as well, is a guess.
constexpr double ambiguousConfidence = 0.5;
// Latin text in which most letters carry accents is some other script misread.
constexpr double mostAccentedLatin = 0.6;

// The code pages most text in them is written in: an answer among them is taken on
// its reading alone.
const SE::Number commonPages[] = {
    SE::Windows1252, SE::ISO8859_1,  SE::ISO8859_15, SE::Windows1250, SE::ISO8859_2,  SE::Windows1251,
    SE::KOI8R,       SE::KOI8U,      SE::ISO8859_5,  SE::IBM866,      SE::Windows1253, SE::ISO8859_7,
    SE::Windows1254, SE::ISO8859_9,  SE::Windows1255, SE::ISO8859_8,  SE::Windows1256, SE::ISO8859_6,
    SE::Windows1257, SE::Windows874, SE::TIS620,      SE::Windows1258,
};

// Multi-byte encodings that may hold what a rare page was named for.
const SE::Number eastAsianEncodings[] = {SE::ShiftJIS, SE::EUCJP, SE::GB18030, SE::CP949, SE::Big5};

const SE::Number otherMultiByteEncodings[] = {SE::EUCKR, SE::GBK, SE::GB2312, SE::Big5HKSCS, SE::EUCTW, SE::Johab};

// Encodings whose bytes carry their own structure: a strict decode says much.
const SE::Number structuredEncodings[] = {
    SE::UTF8,    SE::UTF16,  SE::UTF16BE, SE::UTF16LE,  SE::UTF32,     SE::UTF32BE,   SE::UTF32LE,
    SE::ASCII,   SE::ISO2022JP, SE::ISO2022KR, SE::ISO2022CN, SE::HZGB2312,
};

template <typename List>
bool listed(const List& list, SE::Number encoding)
{
    return std::find(std::begin(list), std::end(list), encoding) != std::end(list);
}

std::optional<QString> reading(const QByteArray& sample, SE::Number encoding)
{
    quint64 length = 0;
    const QString text = StringDecode::getDecodedString(sample, EncodeObj::encoding(encoding, QString()), length);
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

bool isEastAsian(QChar::Script script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul || script == QChar::Script_Bopomofo;
}

bool scriptsMix(QChar left, QChar right)
{
    const QChar::Script a = left.script();
    const QChar::Script b = right.script();
    if (a == b || a == QChar::Script_Common || b == QChar::Script_Common || a == QChar::Script_Inherited
        || b == QChar::Script_Inherited)
        return false;
    return !(isEastAsian(a) && isEastAsian(b));
}

// Marks that stand inside words: apostrophes, hyphens, the middle dot.
bool standsInWords(QChar character)
{
    const char16_t unit = character.unicode();
    return unit == 0x2019 || unit == 0x2018 || unit == 0x2010 || unit == 0x2011 || unit == 0x00AD || unit == 0x00B7
        || character.category() == QChar::Mark_NonSpacing;
}

bool readsAsText(const QString& text, qsizetype index)
{
    const QChar character = text.at(index);
    const QChar::Category category = character.category();
    if (category == QChar::Other_Control || category == QChar::Other_NotAssigned
        || category == QChar::Other_PrivateUse || category == QChar::Other_Surrogate)
        return false;
    const QChar before = index > 0 ? text.at(index - 1) : QChar(u' ');
    const QChar after = index + 1 < text.size() ? text.at(index + 1) : QChar(u' ');
    if (!character.isLetter())
        return standsInWords(character) || !(before.isLetter() && after.isLetter());
    if ((before.isLetter() && scriptsMix(before, character)) || (after.isLetter() && scriptsMix(character, after)))
        return false;
    return !(before.isLower() && character.isUpper()) && !(character.isLower() && after.isUpper());
}

bool mostlyAccentedLatin(const QString& text)
{
    qsizetype latin = 0;
    qsizetype accented = 0;
    for (const QChar character : text) {
        if (!character.isLetter() || character.script() != QChar::Script_Latin)
            continue;
        ++latin;
        if (character.unicode() >= 0x80)
            ++accented;
    }
    return latin > 0 && double(accented) > mostAccentedLatin * double(latin);
}

// Whether a common page, or an East Asian encoding, reads the sample as other text at
// least as well.
bool hasRivalReading(const QByteArray& sample, SE::Number answer, const QString& text, double readable)
{
    const auto rivals = [&](SE::Number encoding) {
        if (encoding == answer || !StringEncoding::isAvailable(encoding))
            return false;
        const std::optional<QString> other = reading(sample, encoding);
        if (!other || *other == text)
            return false;
        const double otherReadable = ReadingConfidence::readability(*other);
        return otherReadable >= readableEnough && otherReadable >= readable;
    };
    return std::any_of(std::begin(commonPages), std::end(commonPages), rivals)
        || std::any_of(std::begin(eastAsianEncodings), std::end(eastAsianEncodings), rivals);
}

} // namespace

double ReadingConfidence::readability(const QString& text)
{
    if (mostlyAccentedLatin(text))
        return 0;
    qsizetype wide = 0;
    qsizetype readable = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index).unicode() < 0x80)
            continue;
        ++wide;
        if (readsAsText(text, index))
            ++readable;
    }
    return wide == 0 ? 1.0 : double(readable) / double(wide);
}

double ReadingConfidence::of(const QByteArray& sample, SE::Number answer)
{
    const std::optional<QString> text = reading(sample, answer);
    if (!text)
        return 0;
    if (listed(structuredEncodings, answer))
        return 1;
    const double readable = readability(*text);
    const bool singleByte = !listed(eastAsianEncodings, answer) && !listed(otherMultiByteEncodings, answer);
    if (singleByte && !listed(commonPages, answer) && hasRivalReading(sample, answer, *text, readable))
        return std::min(readable, ambiguousConfidence);
    return readable;
}
