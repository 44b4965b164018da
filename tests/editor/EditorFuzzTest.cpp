#include "EditorTestSupport.h"

#include "support/InputMethodTyping.h"
#include "viewer/PickEncodingOperation.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <cstdlib>

namespace {

using ns::StringEncoding;

// Generated files in the encodings people keep text in, with every kind of line break
// and the characters Qt's editor reads back otherwise; each is saved unchanged, typed in
// by keys and by input-method commits, and undone, byte for byte. QUILMET_FUZZ_FILES and
// QUILMET_FUZZ_SEED make the run longer or different (scripts/fuzz-editor).

struct FuzzEncoding {
    const char* label;
    ns::StringEncoding::Number encoding;
    bool marked;  // the text begins with U+FEFF, which the encoding writes as its mark
};

const FuzzEncoding fuzzEncodings[] = {
    {"Utf8", StringEncoding::UTF8, false},         {"Utf8Mark", StringEncoding::UTF8, true},
    {"Utf16Le", StringEncoding::UTF16LE, false},   {"Utf16BeMark", StringEncoding::UTF16BE, true},
    {"ShiftJis", StringEncoding::ShiftJIS, false}, {"Gb18030", StringEncoding::GB18030, false},
    {"Windows1251", StringEncoding::Windows1251, false}, {"Latin1", StringEncoding::ISO8859_1, false},
};

const QStringList& fragments()
{
    static const QStringList all = {
        QStringLiteral("word"), QStringLiteral("Text 42"), QStringLiteral(" "), QStringLiteral("\t"),
        QStringLiteral("\u00A0"), QStringLiteral("caf\u00E9"), QStringLiteral("Stra\u00DFe"),
        QStringLiteral("\u0444\u0443\u043D\u043A\u0446\u0438\u044F"), QStringLiteral("\u6570\u636E"),
        QStringLiteral("\u65E5\u672C\u8A9E"), QStringLiteral("\u30AB\u30CA"), QStringLiteral("\u4E2D\u6587"),
        QStringLiteral("\U0001F600"), QStringLiteral("\u00BD\u00B1"),
    };
    return all;
}

const QStringList lineBreaks = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                QStringLiteral("\u2028")};

bool holds(ns::StringEncoding::Number encoding, const QString& text)
{
    const std::optional<QByteArray> bytes = StringEncoding::encode(text, encoding);
    return bytes && StringEncoding::decode(*bytes, encoding) == text;
}

QStringList holdable(ns::StringEncoding::Number encoding, const QStringList& pieces)
{
    QStringList kept;
    for (const QString& piece : pieces) {
        if (holds(encoding, piece))
            kept.append(piece);
    }
    return kept;
}

int environmentNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

int fuzzFileCount()
{
    return environmentNumber("QUILMET_FUZZ_FILES", 32);
}

// One generated file: its encoding, its text and what is typed into it where.
struct FuzzFile {
    FuzzEncoding encoding;
    QString text;
    struct Insertion {
        qsizetype position;
        QString text;
        bool byInputMethod;
    };
    QList<Insertion> insertions;

    static FuzzFile generate(int index)
    {
        QRandomGenerator random(quint32(environmentNumber("QUILMET_FUZZ_SEED", 20261216)) + quint32(index) * 7919u);
        FuzzFile file{fuzzEncodings[index % std::size(fuzzEncodings)], {}, {}};
        const ns::StringEncoding::Number encoding = file.encoding.encoding;
        const QStringList pieces = holdable(encoding, fragments());
        const QStringList breaks = holdable(encoding, lineBreaks);
        if (file.encoding.marked)
            file.text += QChar(0xFEFF);
        const int lines = random.bounded(1, 14);
        // Now and then a line longer than the widget's blocks.
        const int longLine = random.bounded(4) == 0 ? random.bounded(lines) : -1;
        for (int line = 0; line < lines; ++line) {
            for (int count = line == longLine ? 2500 : random.bounded(0, 8); count > 0; --count)
                file.text += pieces.at(random.bounded(pieces.size()));
            if (line + 1 < lines || random.bounded(2) == 0)
                file.text += breaks.at(random.bounded(breaks.size()));
        }
        file.text.insert(caretPosition(file.text, random), QChar(0));
        QString typed = file.text;
        for (int count = random.bounded(1, 5); count > 0; --count) {
            const qsizetype at = caretPosition(typed, random);
            QString piece = pieces.at(random.bounded(pieces.size()));
            if (piece == QStringLiteral("\u00A0") || piece == QStringLiteral("\t"))
                piece = QStringLiteral("x");  // keys and input methods type visible characters
            file.insertions.append({at, piece, random.bounded(2) == 0});
            typed.insert(at, piece);
        }
        return file;
    }

    QString typedText() const
    {
        QString typed = text;
        for (const Insertion& insertion : insertions)
            typed.insert(insertion.position, insertion.text);
        return typed;
    }

    // A place a caret can stand: not inside a CRLF nor inside a surrogate pair.
    static qsizetype caretPosition(const QString& text, QRandomGenerator& random)
    {
        const qsizetype start = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
        for (;;) {
            const qsizetype at = start + random.bounded(qint64(text.size() - start + 1));
            if (at == 0 || at == text.size())
                return at;
            const QChar before = text.at(at - 1);
            const QChar after = text.at(at);
            if (!(before == u'\r' && after == u'\n') && !(before.isHighSurrogate() && after.isLowSurrogate()))
                return at;
        }
    }
};

class EditorFuzz : public EditorTest, public ::testing::WithParamInterface<int> {
protected:
    FuzzFile file;
    QByteArray original;
    ns::StringEncoding::Number used = ns::StringEncoding::UTF8;
    QString path;

    void SetUp() override
    {
        EditorTest::SetUp();
        file = FuzzFile::generate(GetParam());
        original = encoded(file.text, file.encoding.encoding);
        ASSERT_FALSE(original.isEmpty()) << file.encoding.label;
        path = writeFile(QStringLiteral("fuzz.txt"), original);
        // The viewer's detection where it reads the text right and can hold what is typed,
        // else the picker's choice.
        std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(path);
        if (!encoding || PickEncodingOperation::getTextWithEncode(encoding, path) != file.text ||
            !holds(encoding->encoding(), file.typedText()))
            encoding = encodeObjOf(file.encoding.encoding);
        used = encoding->encoding();
        open(path, encoding);
        ASSERT_EQ(editor()->editTextView()->text(), file.text) << file.encoding.label;
        editor()->editTextView()->becomeFirstResponder();
    }

    void save()
    {
        tapToolBarItem(TextEditViewController::saveItemTag);
        settleWrites();
    }

    void typeTheInsertions()
    {
        for (const FuzzFile::Insertion& insertion : file.insertions) {
            placeCaret(insertion.position);
            const qint64 snapshots = editor()->numberOfSavePoints();
            if (insertion.byInputMethod) {
                typeThroughInputMethod(editor()->editTextView()->textWidget(), QStringLiteral("ab"), insertion.text);
                ns::MainThread::drain();
                EXPECT_EQ(editor()->numberOfSavePoints(), snapshots + 1) << "one snapshot for a commit";
            } else {
                type(insertion.text);
            }
        }
    }
};

TEST_P(EditorFuzz, SavingWithoutAChangeWritesTheFileBack)
{
    save();
    EXPECT_EQ(readFile(path), original) << file.encoding.label;
}

TEST_P(EditorFuzz, TypedTextIsSavedExactly)
{
    typeTheInsertions();
    ASSERT_EQ(editor()->editTextView()->text(), file.typedText()) << file.encoding.label;
    save();
    EXPECT_EQ(readFile(path), encoded(file.typedText(), used)) << file.encoding.label;
}

TEST_P(EditorFuzz, UndoingAllTheTypingGivesTheFileBack)
{
    typeTheInsertions();
    while (editor()->currentPoint() > 0)
        undo();
    EXPECT_EQ(editor()->editTextView()->text(), file.text) << file.encoding.label;
    save();
    EXPECT_EQ(readFile(path), original) << file.encoding.label;
}

INSTANTIATE_TEST_SUITE_P(Generated, EditorFuzz, ::testing::Range(0, fuzzFileCount()));

} // namespace
