// Whole files coloured as the viewer colours them, against colours worked out by hand
// for every character (the .colours file beside each sample). Every file of the sample
// folder is a sample, its extension naming its syntax type; on a mismatch the colouring
// found is written beside the expected file (.colours.actual), to be diffed with it.
#include "viewer/SyntaxColouring.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>

#include <optional>

namespace {

// The folder comes from the test source directory fixed at build time; the trailing slash lets
// callers append a file name directly.
QString sampleFolder()
{
    return QStringLiteral(QUILMET_TEST_SOURCE_DIR "/highlighting/");
}

const QString expectedSuffix = QStringLiteral(".colours");
// A ".colours.actual" name does not end in ".colours", so filters must check both suffixes.
const QString actualSuffix = QStringLiteral(".colours.actual");

// A sample's type, by its extension as the viewer reads it; a plain text is a ".txt".
std::optional<qint32> typeOfSample(const QString& name)
{
    // Takes the text after the last dot, e.g. "a.b.c" gives "c"; a name without a dot gives the
    // whole name.
    const QString extension = name.section(QLatin1Char('.'), -1);
    // "txt" is mapped here; any other extension goes to the viewer's lookup, and an empty answer
    // fails the golden test for that sample.
    if (extension == QLatin1String("txt"))
        return SyntaxColouring::NoSyntax;
    return SyntaxColouring::typeForExtension(extension);
}

std::vector<std::string> sampleNames()
{
    std::vector<std::string> names;
    // Sorted by name, so the generated tests keep a stable order.
    for (const QString& name : QDir(sampleFolder()).entryList(QDir::Files, QDir::Name)) {
        if (!name.endsWith(expectedSuffix) && !name.endsWith(actualSuffix))
            names.push_back(name.toStdString());
    }
    return names;
}

QString readUtf8(const QString& path)
{
    QFile file(path);
    // A failed open records a failure, and the read then yields an empty text.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The text the colours file repeats line by line, and the colour it expects for each
// unit (invalid: the text's own colour). A colour line has one letter a unit of its
// source line and one for the line feed; anything else is a fault of the file.
struct Expected {
    // The source lines joined, each with its line feed added back.
    QString text;
    // One colour per UTF-16 unit of text; an invalid colour means the text colour.
    QList<QColor> colors;
    // The key in file order, reused so a written .colours.actual keeps the expected letters.
    QList<QPair<QChar, QColor>> key;
    // Empty when the file parsed soundly.
    QString fault;
};

// Reads "key|", "src|" and "col|" lines and skips any others, such as a "#" header or a blank
// line. A src line waits for exactly one col line, and any letter missing from the key (such as
// '.') gives an invalid colour.
Expected parseColours(const QString& contents)
{
    Expected expected;
    QHash<QChar, QColor> key;
    std::optional<QString> source;
    int number = 0;
    for (const QString& line : contents.split(QLatin1Char('\n'))) {
        ++number;
        if (line.startsWith(QLatin1String("key|"))) {
            const QStringList parts = line.mid(4).split(QLatin1Char(' '));
            // "key|u 1 2 3" maps letter 'u' to RGB (1, 2, 3).
            const QColor color(parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
            key.insert(parts.at(0).at(0), color);
            expected.key.append({parts.at(0).at(0), color});
        } else if (line.startsWith(QLatin1String("src|"))) {
            // The line feed is added because the col line carries a letter for it. For example,
            // "src|int x;" is 6 units plus 1, so 7 letters.
            source = line.mid(4) + QLatin1Char('\n');
        } else if (line.startsWith(QLatin1String("col|"))) {
            const QString letters = line.mid(4);
            // This stops at the first col line with no pending source or with the wrong count,
            // naming its 1-based line number.
            if (!source || letters.size() != source->size()) {
                expected.fault = QStringLiteral("line %1: %2 colours for %3 units")
                                     .arg(number)
                                     .arg(letters.size())
                                     .arg(source ? source->size() : 0);
                return expected;
            }
            for (const QChar letter : letters)
                expected.colors.append(key.value(letter));
            expected.text += *source;
            // Cleared so that a second col line for the same source is a fault.
            source.reset();
        }
    }
    return expected;
}

// The colour of every unit of the text by the runs (invalid where no run lies).
QList<QColor> colorsOfUnits(qsizetype length, const QList<SyntaxColouring::Run>& runs)
{
    QList<QColor> colors(length);
    for (const SyntaxColouring::Run& run : runs) {
        for (qsizetype at = run.range.location; at < qMin(length, run.range.end()); ++at)
            colors[at] = run.color;
    }
    return colors;
}

// A colours file for the text and its unit colours, with the letters of the expected
// key where it has the colour and new ones where it has not.
QString writeColours(const QString& name, const QString& text, const QList<QColor>& colors,
                     QList<QPair<QChar, QColor>> key)
{
    // Expected letters are kept so the written file diffs line by line against the expected one.
    // Each colour not in the key gets the next letter from 'A', in order of first appearance.
    QHash<QRgb, QChar> letterOf;
    for (const auto& [letter, color] : key)
        letterOf.insert(color.rgb(), letter);
    char next = 'A';
    for (const QColor& color : colors) {
        if (color.isValid() && !letterOf.contains(color.rgb())) {
            letterOf.insert(color.rgb(), QLatin1Char(next));
            key.append({QLatin1Char(next++), color});
        }
    }
    // The header starts with '#', which the reader skips.
    QString out = QStringLiteral("# %1 as coloured now; '.' keeps the text colour.\n").arg(name);
    for (const auto& [letter, color] : key)
        out += QStringLiteral("key|%1 %2 %3 %4\n").arg(letter).arg(color.red()).arg(color.green()).arg(color.blue());
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        // The end is taken past the line feed so the feed gets its own letter.
        lineEnd = lineEnd < 0 ? text.size() : lineEnd + 1;
        QString letters;
        for (qsizetype at = lineStart; at < lineEnd; ++at)
            letters += colors.at(at).isValid() ? letterOf.value(colors.at(at).rgb()) : QLatin1Char('.');
        // chopped(1) drops the line feed, which the reader adds back.
        out += QStringLiteral("src|") + text.mid(lineStart, lineEnd - lineStart).chopped(1) + QLatin1Char('\n');
        out += QStringLiteral("col|") + letters + QLatin1Char('\n');
        lineStart = lineEnd;
    }
    return out;
}

struct ColoursCase {
    const char* label;
    const char* contents;
    // Whether the file should parse without a fault.
    bool sound;
};

class ColoursFile : public ::testing::TestWithParam<ColoursCase> {};

TEST_P(ColoursFile, TakesOnlyAColourForEveryUnitAndTheLineFeed)
{
    const Expected expected = parseColours(QString::fromUtf8(GetParam().contents));
    EXPECT_EQ(expected.fault.isEmpty(), GetParam().sound) << expected.fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ColoursFile,
    ::testing::Values(ColoursCase{"whole", "key|u 1 2 3\nsrc|int x;\ncol|uuu....\n", true},
                      ColoursCase{"cutOff", "key|u 1 2 3\nsrc|int x;\ncol|uuu\n", false},
                      ColoursCase{"noLineFeed", "key|u 1 2 3\nsrc|int x;\ncol|uuu...\n", false},
                      ColoursCase{"tooLong", "key|u 1 2 3\nsrc|int x;\ncol|uuu.....\n", false},
                      ColoursCase{"noSource", "key|u 1 2 3\ncol|uuu....\n", false},
                      ColoursCase{"twiceForOneSource", "src|a\ncol|..\ncol|..\n", false}),
    [](const auto& info) { return std::string(info.param.label); });

// 'u' is kept for (1, 2, 3), and (4, 5, 6), which covers the quoted "s" at units 7 to 9, is given
// the new letter 'A'.
TEST(ColoursFileWriter, WritesWhatTheReaderReadsBack)
{
    const QString text = QStringLiteral("int a;\n\"s\" x\n");
    QList<QColor> colors(text.size());
    colors[0] = colors[1] = colors[2] = QColor(1, 2, 3);
    colors[7] = colors[8] = colors[9] = QColor(4, 5, 6);
    const Expected read = parseColours(writeColours(QStringLiteral("t"), text, colors, {{QLatin1Char('u'), QColor(1, 2, 3)}}));
    ASSERT_EQ(QString(), read.fault);
    EXPECT_EQ(text, read.text);
    EXPECT_EQ(colors, read.colors);
}

class HighlightingGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(HighlightingGoldenTest, ColoursEveryCharacterAsWorkedOut)
{
    const QString name = QString::fromStdString(GetParam());
    const std::optional<qint32> type = typeOfSample(name);
    ASSERT_TRUE(type) << "a sample's extension names no syntax type: " << GetParam();
    ASSERT_TRUE(QFile::exists(sampleFolder() + name + expectedSuffix)) << "no colours beside " << GetParam();
    const QString text = readUtf8(sampleFolder() + name);
    const Expected expected = parseColours(readUtf8(sampleFolder() + name + expectedSuffix));
    ASSERT_EQ(expected.fault, QString());
    ASSERT_EQ(expected.text, text) << "the colours file repeats another text";

    const QList<QColor> actual = colorsOfUnits(text.size(), SyntaxColouring::colouredRuns(text, *type));
    const QString actualPath = sampleFolder() + name + actualSuffix;
    // A stale actual file is removed first, so any file left beside a sample comes from the latest
    // failing run.
    QFile::remove(actualPath);
    int line = 1;
    int column = 1;
    bool same = true;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Colours are compared by name, with an invalid colour written as "text" on both sides.
        const QString wanted = expected.colors.at(at).isValid() ? expected.colors.at(at).name() : QStringLiteral("text");
        const QString found = actual.at(at).isValid() ? actual.at(at).name() : QStringLiteral("text");
        // Every unit is compared rather than stopping at the first mismatch, so each difference is
        // reported with its 1-based line and column.
        EXPECT_EQ(wanted, found) << GetParam() << " line " << line << " column " << column << " '"
                                 << QString(text.at(at)).toStdString() << "'";
        same = same && wanted == found;
        if (text.at(at) == QLatin1Char('\n')) {
            ++line;
            column = 1;
        } else {
            // Columns count UTF-16 units, so a character outside the BMP advances the column by
            // two.
            ++column;
        }
    }
    // The actual colouring is written only on a mismatch, using the expected key letters.
    if (!same) {
        QFile out(actualPath);
        if (out.open(QIODevice::WriteOnly))
            out.write(writeColours(name, text, actual, expected.key).toUtf8());
        ADD_FAILURE() << "the colouring found is in " << actualPath.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, HighlightingGoldenTest, ::testing::ValuesIn(sampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test parameter names may hold only letters, digits and underscores,
                             // so "sample.m" becomes "sample_m".
                             return QString::fromStdString(info.param)
                                 .replace(QLatin1Char('.'), QLatin1Char('_'))
                                 .toStdString();
                         });

// Samples whose extension names no type are skipped here; the golden test fails them on its own.
TEST(HighlightingGoldenTest, EverySyntaxTypeHasASample)
{
    QSet<qint32> covered;
    for (const std::string& name : sampleNames()) {
        if (const std::optional<qint32> type = typeOfSample(QString::fromStdString(name)))
            covered.insert(*type);
    }
    EXPECT_TRUE(covered.contains(SyntaxColouring::NoSyntax)) << "no plain sample";
    for (const SyntaxColouring::SyntaxType& syntax : SyntaxColouring::syntaxTypes())
        EXPECT_TRUE(covered.contains(syntax.type)) << "no sample of type " << syntax.type;
}

} // namespace
