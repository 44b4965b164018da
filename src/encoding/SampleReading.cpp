#include "encoding/SampleReading.h"

#include <algorithm>

namespace {

// A letter of the language's own counts whole, a foreign one half; beside letters it
// is not paired with, a letter counts a quarter of that.
constexpr double ownLetter = 1.0;
constexpr double foreignLetter = 0.5;
constexpr double unpairedShare = 0.25;
// Symbols (box drawing, currency, arithmetic) stand in text now and then, but a text of
// symbols alone is none.
constexpr double symbolApart = 0.5;
// A sign of the language's script outside its common ones (a rare ideograph).
constexpr double rareSign = 0.25;
// An acute accent typed for an apostrophe.
constexpr double accentForApostrophe = 0.5;

bool isWordCharacter(QChar character)
{
    return character.isLetter() || character.isMark();
}

bool isCommonScript(QChar::Script script)
{
    return script == QChar::Script_Common || script == QChar::Script_Inherited;
}

bool isEastAsian(QChar::Script script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul || script == QChar::Script_Bopomofo;
}

// Full-width forms and the signs of East Asian text sit between ideographs.
bool isEastAsianSign(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= 0x3000 && unit <= 0x303F) || (unit >= 0xFF00 && unit <= 0xFFEF) || (unit >= 0x30A0 && unit <= 0x30FF);
}

// Marks that stand between the letters of a word.
bool isApostropheLike(QChar character)
{
    const char16_t unit = character.unicode();
    return unit == 0x2019 || unit == 0x02BC || unit == 0x02BB;
}

// A run of letters and marks: one word.
struct Word {
    qsizetype start = 0;
    qsizetype end = 0;
    bool mixed = false;  // scripts or cases mixed: no language's word
    QChar::Script script = QChar::Script_Common;
};

Word wordAt(const QString& text, qsizetype start)
{
    Word word{start, start, false, QChar::Script_Common};
    QChar previous;
    for (qsizetype index = start; index < text.size() && isWordCharacter(text.at(index)); ++index) {
        const QChar character = text.at(index);
        const QChar::Script script = character.script();
        if (!isCommonScript(script)) {
            if (isCommonScript(word.script))
                word.script = script;
            else if (script != word.script && !(isEastAsian(script) && isEastAsian(word.script)))
                word.mixed = true;
        }
        if (!previous.isNull() && previous.isLower() && character.isUpper())
            word.mixed = true;
        if (character.isLetter())
            previous = character;
        word.end = index + 1;
    }
    return word;
}

// Invisible signs: the soft hyphen and the joiners stand between letters, the marks of
// direction anywhere; any other (a zero-width space in a Latin word) is no text's.
double formatCredit(QChar sign, QChar before, QChar after)
{
    const char16_t unit = sign.unicode();
    if (unit == 0x200E || unit == 0x200F)
        return 1;
    if (unit == 0x00AD || unit == 0x200C || unit == 0x200D)
        return before.isLetter() && after.isLetter() ? 1 : 0;
    return 0;
}

// Whether a sign beyond ASCII stands where text puts such a sign.
double signCredit(QChar sign, QChar before, QChar after)
{
    const bool letterBefore = before.isLetter();
    const bool letterAfter = after.isLetter();
    const bool betweenLetters = letterBefore && letterAfter;
    const bool touchesLetter = letterBefore || letterAfter;
    if (isEastAsianSign(sign))
        return 1;
    switch (sign.category()) {
    case QChar::Other_Control:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
        return 0;
    case QChar::Other_Format:
        return formatCredit(sign, before, after);
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Connector:
        return 1;
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return betweenLetters ? 0 : 1;
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
        return isApostropheLike(sign) || !betweenLetters ? 1 : 0;
    case QChar::Punctuation_Other:
        if (sign == QChar(0x00A1) || sign == QChar(0x00BF))  // ¡ ¿ open a Latin sentence
            return letterBefore || (letterAfter && after.script() != QChar::Script_Latin) ? 0 : 1;
        if (sign == QChar(0x00B7) || sign == QChar(0x2026))  // · … sit in and after words
            return 1;
        return betweenLetters ? 0 : 1;
    case QChar::Symbol_Modifier:
        if (sign == QChar(0x00B4) && betweenLetters)
            return accentForApostrophe;
        return touchesLetter ? 0 : symbolApart;
    case QChar::Symbol_Other:
        if (sign == QChar(0x00AE) || sign == QChar(0x00A9) || sign == QChar(0x2122))  // ® © ™ follow a name
            return letterAfter ? 0 : 1;
        if (sign == QChar(0x00B0))  // ° before C or F
            return letterBefore ? 0 : 1;
        return touchesLetter ? 0 : symbolApart;
    default:  // currency and mathematical signs stand apart from words
        return touchesLetter ? 0 : symbolApart;
    }
}

// A closing quote after a word closes one opened before it.
bool closesNothing(const QString& text, qsizetype index)
{
    const QChar sign = text.at(index);
    if (index == 0 || !text.at(index - 1).isLetter())
        return false;
    const char16_t unit = sign.unicode();
    QStringView openers;
    if (unit == 0x00BB)  // »
        openers = u"\u00AB\u00BB";
    else if (unit == 0x201D)  // ”
        openers = u"\u201C\u201D\u201E";
    else if (unit == 0x203A)  // ›
        openers = u"\u2039\u203A";
    else
        return false;
    for (qsizetype before = 0; before + 1 < index; ++before) {
        if (openers.contains(text.at(before)) && (before + 1 < text.size() && !text.at(before + 1).isSpace()))
            return false;
    }
    return true;
}

QChar charAt(const QString& text, qsizetype index)
{
    return index >= 0 && index < text.size() ? text.at(index) : QChar(u' ');
}

// Whether the language writes words in the script: Japanese, Chinese and Korean in each
// of the East Asian ones.
bool writesIn(const LanguageModel& language, QChar::Script script)
{
    return script == language.script() || (isEastAsian(script) && isEastAsian(language.script()));
}

// What the letters of one word give a language.
struct WordTally {
    double credit = 0;  // of the letters beyond ASCII
    double pairWeight = 0;
    qsizetype pairs = 0;
};

double letterCredit(const LanguageModel& language, QChar letter, double pairedBefore, double pairedAfter)
{
    const bool own = language.hasLetter(letter);
    if (language.isIdeographic()) {
        if (own)
            return ownLetter;
        if (language.hasForeignLetter(letter))
            return foreignLetter;
        return letter.script() == language.script() || isEastAsianSign(letter) ? rareSign : 0;
    }
    if (!own && !language.hasForeignLetter(letter))
        return 0;
    const double paired = (pairedBefore + pairedAfter) / 2;
    return (own ? ownLetter : foreignLetter) * (unpairedShare + (1 - unpairedShare) * paired);
}

WordTally tallyWord(const QString& text, const Word& word, const LanguageModel& language)
{
    WordTally tally;
    const bool ownScript = writesIn(language, word.script) || isCommonScript(word.script);
    QChar previous(LanguageModel::wordEdge);
    for (qsizetype index = word.start; index < word.end; ++index) {
        const QChar character = text.at(index);
        const QChar next = index + 1 < word.end ? text.at(index + 1) : QChar(LanguageModel::wordEdge);
        const double pairedBefore = word.mixed ? 0 : language.pair(previous, character);
        const double pairedAfter = word.mixed ? 0 : language.pair(character, next);
        if (ownScript && !language.isIdeographic()) {
            ++tally.pairs;
            tally.pairWeight += pairedBefore;
            if (index + 1 == word.end) {
                ++tally.pairs;
                tally.pairWeight += pairedAfter;
            }
        }
        // A letter counts as paired with a neighbour its language's words pair it with at
        // all; how common the pairs are tells the language's words from others.
        const double seenBefore = pairedBefore > 0 ? 1 : 0;
        const double seenAfter = pairedAfter > 0 ? 1 : 0;
        if (character.unicode() >= 0x80 && !word.mixed)
            tally.credit += character.isMark() ? unpairedShare + (1 - unpairedShare) * seenBefore
                                               : letterCredit(language, character, seenBefore, seenAfter);
        previous = character;
    }
    return tally;
}

// A control character that text holds no more than bytes of another encoding do.
bool isStrayControl(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r' && unit != u'\f') || unit == 0x7F;
}

// Latin text in which most letters carry accents is text of another script misread.
bool isMostlyAccentedLatin(const QString& text)
{
    constexpr double mostAccented = 0.6;
    qsizetype latin = 0;
    qsizetype accented = 0;
    for (const QChar character : text) {
        if (!character.isLetter() || character.script() != QChar::Script_Latin)
            continue;
        ++latin;
        accented += character.unicode() >= 0x80 ? 1 : 0;
    }
    return latin > 0 && double(accented) > mostAccented * double(latin);
}

// Walks the text's words and, between them, its signs beyond ASCII (and its stray
// controls) with the credit each sign gets where it stands.
template <typename OnWord, typename OnSign>
void walk(const QString& text, OnWord onWord, OnSign onSign)
{
    for (qsizetype index = 0; index < text.size();) {
        const QChar character = text.at(index);
        if (isWordCharacter(character)) {
            const Word word = wordAt(text, index);
            onWord(word);
            index = word.end;
            continue;
        }
        if (character.unicode() >= 0x80)
            onSign(closesNothing(text, index) ? 0 : signCredit(character, charAt(text, index - 1), charAt(text, index + 1)));
        else if (isStrayControl(character))
            onSign(0);
        ++index;
    }
}

qsizetype beyondAsciiIn(const QString& text, const Word& word)
{
    qsizetype count = 0;
    for (qsizetype index = word.start; index < word.end; ++index)
        count += text.at(index).unicode() >= 0x80 ? 1 : 0;
    return count;
}

} // namespace

SampleReading::Score SampleReading::as(const QString& text, const LanguageModel& language)
{
    Score score;
    double pairWeight = 0;
    qsizetype pairs = 0;
    qsizetype wordsInScript = 0;
    walk(
        text,
        [&](const Word& word) {
            const WordTally tally = tallyWord(text, word, language);
            wordsInScript += writesIn(language, word.script) ? 1 : 0;
            score.wellRead += tally.credit;
            score.beyondAscii += beyondAsciiIn(text, word);
            pairWeight += tally.pairWeight;
            pairs += tally.pairs;
        },
        [&](double credit) {
            score.wellRead += credit;
            ++score.beyondAscii;
        });
    // A text without a word in the language's script is none of its texts.
    score.pairs = pairs > 0 ? pairWeight / double(pairs) : wordsInScript > 0 ? 1.0 : 0.0;
    return score;
}

SampleReading::Score SampleReading::best(const QString& text, const QList<const LanguageModel*>& languages)
{
    Score best;
    for (const LanguageModel* language : languages) {
        const Score score = as(text, *language);
        if (score.overall() > best.overall())
            best = score;
    }
    return best;
}

double SampleReading::plausibleShare(const QString& text)
{
    if (isMostlyAccentedLatin(text))
        return 0;
    double credit = 0;
    qsizetype wide = 0;
    walk(
        text,
        [&](const Word& word) {
            const qsizetype beyond = beyondAsciiIn(text, word);
            wide += beyond;
            credit += word.mixed ? 0 : double(beyond);
        },
        [&](double signCredit) {
            credit += signCredit;
            ++wide;
        });
    return wide == 0 ? 1.0 : credit / double(wide);
}
