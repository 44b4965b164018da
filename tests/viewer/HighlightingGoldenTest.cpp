// Whole files coloured as the viewer colours them, against colours worked out by hand
// for every character (the .colours file beside each sample).
#include "platform/ui/AttributedString.h"
#include "viewer/CUITextViewHighlighting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>

#include <optional>

namespace {

QString sampleFolder()
{
    return QStringLiteral(QUILMET_TEST_SOURCE_DIR "/highlighting/");
}

QString readUtf8(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The text the colours file repeats line by line, and the colour it expects for each
// unit (invalid: the text's own colour). A colour line has one letter a unit of its
// source line and one for the line feed; anything else is a fault of the file.
struct Expected {
    QString text;
    QList<QColor> colors;
    QString fault;
};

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
            key.insert(parts.at(0).at(0), QColor(parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt()));
        } else if (line.startsWith(QLatin1String("src|"))) {
            source = line.mid(4) + QLatin1Char('\n');
        } else if (line.startsWith(QLatin1String("col|"))) {
            const QString letters = line.mid(4);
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
            source.reset();
        }
    }
    return expected;
}

struct ColoursCase {
    const char* label;
    const char* contents;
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

struct Sample {
    const char* file;
    qint32 type;
};

class HighlightingGoldenTest : public ::testing::TestWithParam<Sample> {};

TEST_P(HighlightingGoldenTest, ColoursEveryCharacterAsWorkedOut)
{
    const QString name = QString::fromLatin1(GetParam().file);
    const QString text = readUtf8(sampleFolder() + name);
    const Expected expected = parseColours(readUtf8(sampleFolder() + name + QStringLiteral(".colours")));
    ASSERT_EQ(expected.fault, QString());
    ASSERT_EQ(expected.text, text) << "the colours file repeats another text";

    CUITextViewHighlighting view;
    view.setEditFileType(GetParam().type);
    const QColor textColor(Qt::black);
    ui::AttributedString coloured(text, {textColor, std::nullopt});
    view.highlightingText(coloured);

    int line = 1;
    int column = 1;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QColor wanted = expected.colors.at(at).isValid() ? expected.colors.at(at) : textColor;
        const QColor actual = coloured.attributesAt(at).foregroundColor.value_or(QColor());
        EXPECT_EQ(wanted.name(), actual.name()) << name.toStdString() << " line " << line << " column " << column
                                                << " '" << QString(text.at(at)).toStdString() << "'";
        if (text.at(at) == QLatin1Char('\n')) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HighlightingGoldenTest,
                         ::testing::Values(Sample{"Sample.m", CUITextViewHighlighting::ObjectiveC},
                                           Sample{"Sample.java", CUITextViewHighlighting::Java},
                                           Sample{"Sample.h", CUITextViewHighlighting::CHeader},
                                           Sample{"Sample.c", CUITextViewHighlighting::C}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             return QString::fromLatin1(info.param.file).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
                         });

} // namespace
