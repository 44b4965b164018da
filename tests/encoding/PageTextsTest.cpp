#include "EncodingTestSupport.h"
#include "PageTexts.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/UniversalCharsetDetector.h"

#include <iostream>
#include <map>

namespace {

using ns::StringEncoding;

const PageTexts::LanguageText* languageText(const QString& language)
{
    for (const PageTexts::LanguageText& text : PageTexts::texts) {
        if (QLatin1StringView(text.language) == language)
            return &text;
    }
    return nullptr;
}

// The text as its writers put it in the page: Romanian with the cedilla letters where
// the page lacks those with a comma; Vietnamese in windows-1258 with its tone marks
// apart, as that page writes them.
QString asWrittenIn(const QString& text, StringEncoding::Number page)
{
    if (StringEncoding::encode(text, page))
        return text;
    QString written = text;
    written.replace(u'ș', u'ş').replace(u'Ș', u'Ş').replace(u'ț', u'ţ').replace(u'Ț', u'Ţ');
    if (page != StringEncoding::Windows1258)
        return written;
    const QString decomposed = written.normalized(QString::NormalizationForm_D);
    QString composed;
    for (const QChar character : decomposed) {
        const char16_t unit = character.unicode();
        const bool shapesTheLetter = unit == 0x0302 || unit == 0x0306 || unit == 0x031B;
        qsizetype base = composed.size() - 1;
        while (base > 0 && composed.at(base).isMark())
            --base;
        if (shapesTheLetter && base >= 0) {
            const QString letter = (QString(composed.at(base)) + character).normalized(QString::NormalizationForm_C);
            if (letter.size() == 1) {
                composed[base] = letter.front();
                continue;
            }
        }
        composed += character;
    }
    return composed;
}

enum class Outcome { Right, Picker, Wrong };

// The text as a reader reads it: composed, and s and t with a cedilla taken for those
// with a comma below, one Romanian letter in two forms (the same bytes are the one in
// ISO-8859-2 and windows-1250 and the other in ISO-8859-16).
QString asRead(const QString& text)
{
    QString read = text.normalized(QString::NormalizationForm_C);
    return read.replace(u'ş', u'ș').replace(u'Ş', u'Ș').replace(u'ţ', u'ț').replace(u'Ţ', u'Ț');
}

struct Tally {
    int right = 0;
    int picker = 0;
    int wrong = 0;
};

Outcome outcomeOf(const QByteArray& bytes, const QString& text, QString* shownIn)
{
    const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForBytes(bytes, UniversalCharsetDetector());
    if (!encoding)
        return Outcome::Picker;
    *shownIn = StringEncoding::ianaCharsetName(encoding->encoding());
    const std::optional<DecodedFile> file = PickEncodingOperation::decodeBytes(encoding, bytes);
    return file && asRead(file->text) == asRead(text) ? Outcome::Right : Outcome::Wrong;
}

QStringList languagesOf(const char* languages)
{
    return QString::fromLatin1(languages).split(QLatin1Char(' '));
}

// Every text of the table in every page it is written in is shown as itself, or the
// picker opens: never in another page's letters. The figures by page are printed.
TEST(PageTextTable, EachTextIsShownAsItselfOrThePickerOpens)
{
    std::map<QString, Tally> tallies;
    Tally total;
    for (const PageTexts::PageUse& use : PageTexts::pages) {
        if (!StringEncoding::isAvailable(use.page))
            continue;
        const QString pageName = StringEncoding::ianaCharsetName(use.page);
        Tally& tally = tallies[pageName];
        for (const QString& language : languagesOf(use.languages)) {
            const PageTexts::LanguageText* known = languageText(language);
            ASSERT_NE(known, nullptr) << language.toStdString();
            for (const char* utf8 : {known->shortText, known->longText}) {
                const QString text = asWrittenIn(QString::fromUtf8(utf8), use.page);
                const std::optional<QByteArray> bytes = StringEncoding::encode(text, use.page);
                ASSERT_TRUE(bytes.has_value()) << "the table's " << language.toStdString() << " text is not in "
                                               << pageName.toStdString();
                QString shownIn;
                switch (outcomeOf(*bytes, text, &shownIn)) {
                case Outcome::Right:
                    ++tally.right;
                    break;
                case Outcome::Picker:
                    ++tally.picker;
                    break;
                case Outcome::Wrong:
                    ++tally.wrong;
                    ADD_FAILURE() << pageName.toStdString() << " " << language.toStdString() << " \"" << utf8
                                  << "\" is shown in " << shownIn.toStdString();
                    break;
                }
            }
        }
        total.right += tally.right;
        total.picker += tally.picker;
        total.wrong += tally.wrong;
    }
    std::cout << "page: right picker wrong\n";
    for (const auto& [page, tally] : tallies)
        std::cout << page.toStdString() << ": " << tally.right << " " << tally.picker << " " << tally.wrong << "\n";
    std::cout << "all: " << total.right << " " << total.picker << " " << total.wrong << "\n";
}

} // namespace
