#include "encoding/ReadingChoice.h"

#include "encoding/LanguageModel.h"
#include "encoding/PageLanguages.h"
#include "encoding/SampleReading.h"
#include "encoding/StringDecode.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using ns::StringEncoding;
using SE = StringEncoding;

// The bytes of a sample that are read.
constexpr qsizetype longestReading = 512;
// A character cut at a sample's end is at most this long.
constexpr qsizetype longestCutCharacter = 3;

// The pages most text in them is written in, first: of those that show a sample alike,
// the first is taken.
const SE::Number commonPages[] = {
    SE::Windows1252, SE::ISO8859_15, SE::ISO8859_1, SE::Windows1250, SE::ISO8859_2, SE::Windows1251,
    SE::KOI8R,       SE::ISO8859_5,  SE::Windows1253, SE::ISO8859_7, SE::Windows1254, SE::ISO8859_9,
    SE::Windows1255, SE::Windows1256, SE::Windows1257, SE::ISO8859_13, SE::Windows874, SE::ShiftJIS,
    SE::GB18030,     SE::Big5,       SE::CP949,
};

// A reading and the pages that give it.
struct Reading {
    QString text;
    QString folded;  // as its letters read: small, cedilla and comma alike
    QList<SE::Number> pages;
    SampleReading::Score score;
};

std::optional<QString> decoded(QByteArrayView sample, SE::Number page, bool wholeText)
{
    std::optional<QString> text = StringEncoding::decode(sample, page);
    for (qsizetype cut = 1; !text && !wholeText && cut <= longestCutCharacter && cut < sample.size(); ++cut)
        text = StringEncoding::decode(sample.first(sample.size() - cut), page);
    return text;
}

QList<const LanguageModel*> languagesOf(const QList<SE::Number>& pages)
{
    QList<const LanguageModel*> models;
    for (const SE::Number page : pages) {
        for (const QLatin1StringView code : PageLanguages::of(page)) {
            const LanguageModel* model = LanguageModel::named(code);
            if (model && !models.contains(model))
                models.append(model);
        }
    }
    return models;
}

QString foldedText(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index)
        folded[index] = QChar(LanguageModel::fold(text.at(index)));
    return folded;
}

std::vector<Reading> readingsOf(QByteArrayView sample, SE::Number answer, bool wholeText)
{
    QList<SE::Number> pages = ReadingChoice::candidatePages();
    if (answer != SE::Invalid && !pages.contains(answer))
        pages.prepend(answer);
    std::vector<Reading> readings;
    for (const SE::Number page : pages) {
        const std::optional<QString> text = decoded(sample, page, wholeText);
        if (!text)
            continue;
        const auto same = std::find_if(readings.begin(), readings.end(),
                                       [&](const Reading& reading) { return reading.text == *text; });
        if (same != readings.end())
            same->pages.append(page);
        else
            readings.push_back(Reading{*text, foldedText(*text), {page}, {}});
    }
    return readings;
}

bool readsWell(const Reading& reading)
{
    return reading.score.signs() >= ReadingChoice::wellReadSigns && reading.score.pairs >= ReadingChoice::wellReadPairs;
}

// The bytes beyond ASCII that read well: a character of several bytes counts for them.
double wellReadBytes(const Reading& reading, qsizetype bytesBeyondAscii)
{
    const SampleReading::Score& score = reading.score;
    return score.beyondAscii == 0 ? 0 : score.wellRead * double(bytesBeyondAscii) / double(score.beyondAscii);
}

// The characters the two readings differ in, as bytes: where each byte is a character
// in both, those that differ; else all the bytes beyond ASCII.
qsizetype differingBytes(const Reading& one, const Reading& other, qsizetype bytesBeyondAscii)
{
    if (one.text.size() != other.text.size())
        return bytesBeyondAscii;
    qsizetype differing = 0;
    for (qsizetype index = 0; index < one.text.size(); ++index)
        differing += one.text.at(index) != other.text.at(index) ? 1 : 0;
    return differing;
}

class Duel {
public:
    Duel(const Reading& one, const Reading& other, qsizetype bytesBeyondAscii)
        : lead_(wellReadBytes(one, bytesBeyondAscii) - wellReadBytes(other, bytesBeyondAscii)),
          differing_(differingBytes(one, other, bytesBeyondAscii))
    {
    }

    // The first reads clearly better where they differ.
    bool won() const { return lead_ >= margin(); }
    bool lost() const { return -lead_ >= margin(); }
    // Too few characters differ to tell a close duel.
    bool isShort() const { return differing_ < ReadingChoice::fewestTellingBytes; }

private:
    double margin() const { return std::max(ReadingChoice::smallestLead, ReadingChoice::clearLead * double(differing_)); }

    double lead_;
    qsizetype differing_;
};

// Whether every other reading loses to this one, or, where `evenIsEnough`, at least
// does not beat it and differs in enough bytes for an even duel to count.
bool standsAgainstAll(const std::vector<Reading>& readings, const Reading& reading, qsizetype bytesBeyondAscii,
                      bool evenIsEnough)
{
    return std::all_of(readings.begin(), readings.end(), [&](const Reading& other) {
        if (&other == &reading || other.folded == reading.folded)
            return true;
        const Duel duel(reading, other, bytesBeyondAscii);
        return duel.won() || (evenIsEnough && !duel.lost() && !duel.isShort());
    });
}

} // namespace

const QList<SE::Number>& ReadingChoice::candidatePages()
{
    static const QList<SE::Number> pages = [] {
        QList<SE::Number> list;
        for (const SE::Number page : commonPages) {
            if (StringEncoding::isAvailable(page))
                list.append(page);
        }
        for (const SE::Number page : StringEncoding::availableEncodings()) {
            if (!list.contains(page) && !StringDecode::isShapedEncoding(page))
                list.append(page);
        }
        return list;
    }();
    return pages;
}

std::optional<SE::Number> ReadingChoice::of(const QByteArray& sample, SE::Number answer, bool wholeText)
{
    // A file of a few bytes repeated for the detector is read once, so that its repeats
    // do not run into one word.
    QByteArrayView read = wholeText ? StringDecode::oneRepeat(sample) : QByteArrayView(sample);
    // Half a sample tells the readings apart as well as the whole, in half the time.
    if (read.size() > longestReading) {
        read = read.first(longestReading);
        wholeText = false;
    }
    const qsizetype bytesBeyondAscii = std::count_if(read.begin(), read.end(), [](char byte) { return uchar(byte) >= 0x80; });
    std::vector<Reading> readings = readingsOf(read, answer, wholeText);
    for (Reading& reading : readings) {
        const QString composed = reading.text.normalized(QString::NormalizationForm_C);
        if (SampleReading::plausibleShare(composed) >= wellReadSigns)
            reading.score = SampleReading::best(composed, languagesOf(reading.pages));
    }
    // The detector's answer stands where it reads well and no reading beats it.
    const auto answered = std::find_if(readings.begin(), readings.end(),
                                       [&](const Reading& reading) { return reading.pages.contains(answer); });
    if (answered != readings.end() && readsWell(*answered)
        && standsAgainstAll(readings, *answered, bytesBeyondAscii, true))
        return answer;
    const auto best = std::max_element(readings.begin(), readings.end(), [](const Reading& left, const Reading& right) {
        return left.score.overall() < right.score.overall();
    });
    if (best == readings.end() || !readsWell(*best) || !standsAgainstAll(readings, *best, bytesBeyondAscii, false))
        return std::nullopt;
    return best->pages.first();
}
