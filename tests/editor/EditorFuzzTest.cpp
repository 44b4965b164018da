#include "EditorTestSupport.h"

#include "encoding/PickEncodingOperation.h"
#include "platform/ui/TextView.h"
#include "support/InputMethodTyping.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <cstdlib>
#include <tuple>

namespace {

using ns::StringEncoding;

// Generated files in the encodings people keep text in, with every kind of line break,
// the characters Qt's editor reads back otherwise, ASCII that looks shifted and Shift_JIS
// characters in their duplicate forms; each is saved unchanged, typed in by keys, by
// Return and by input-method commits, and undone, byte for byte. QUILMET_FUZZ_FILES and
// QUILMET_FUZZ_SEED make the run longer or different (scripts/fuzz-editor).

struct FuzzEncoding {
    const char* label;
    StringEncoding::Number encoding;
    bool marked;              // the text begins with U+FEFF, which the encoding writes as its mark
    QByteArray undecodable;  // bytes at the end that the decode drops; the code pages read every byte
};

const FuzzEncoding fuzzEncodings[] = {
    {"Utf8", StringEncoding::UTF8, false, QByteArray("\xE6\x97")},
    {"Utf8Mark", StringEncoding::UTF8, true, QByteArray("\xFF")},
    {"Utf16Le", StringEncoding::UTF16LE, false, QByteArray("\x41")},
    {"Utf16BeMark", StringEncoding::UTF16BE, true, QByteArray("\xD8")},
    {"ShiftJis", StringEncoding::ShiftJIS, false, QByteArray("\x81")},
    {"Gb18030", StringEncoding::GB18030, false, QByteArray("\xFF")},
    {"Windows1251", StringEncoding::Windows1251, false, QByteArray()},
    {"Latin1", StringEncoding::ISO8859_1, false, QByteArray()},
};

const QStringList& fragments()
{
    static const QStringList all = {
        QStringLiteral("word"), QStringLiteral("Text 42"), QStringLiteral(" "), QStringLiteral("\t"),
        QStringLiteral("\u00A0"), QStringLiteral("caf\u00E9"), QStringLiteral("Stra\u00DFe"),
        QStringLiteral("\u0444\u0443\u043D\u043A\u0446\u0438\u044F"), QStringLiteral("\u6570\u636E"),
        QStringLiteral("\u65E5\u672C\u8A9E"), QStringLiteral("\u30AB\u30CA"), QStringLiteral("\u4E2D\u6587"),
        QStringLiteral("\U0001F600"), QStringLiteral("\u00BD\u00B1"),
        // What plain ASCII holds that looks like HZ or ISO-2022, and characters with
        // more than one Shift_JIS form.
        QStringLiteral("~{ab~}"), QStringLiteral("~~"), QStringLiteral("*~"), QStringLiteral("\x1B[31m"),
        QStringLiteral("\u2252"), QStringLiteral("\u7E8A"), QStringLiteral("\uFFE2"),
    };
    return all;
}

// The NEC and IBM forms of Shift_JIS characters, put in place of the converter's own
// here and there, character by character.
QByteArray withDuplicateForms(const QByteArray& shiftJis, QRandomGenerator& random)
{
    static const QList<std::pair<QByteArray, QList<QByteArray>>> forms = {
        {QByteArray("\x81\xE0"), {QByteArray("\x87\x90")}},
        {QByteArray("\xFA\x5C"), {QByteArray("\xED\x40")}},
        {QByteArray("\x81\xCA"), {QByteArray("\xEE\xF9"), QByteArray("\xFA\x54")}},
    };
    QByteArray bytes;
    for (qsizetype at = 0; at < shiftJis.size();) {
        const uchar lead = uchar(shiftJis.at(at));
        const qsizetype length = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
        const QByteArray character = shiftJis.mid(at, length);
        at += length;
        QByteArray written = character;
        for (const auto& [own, others] : forms) {
            if (character == own && random.bounded(2) == 0)
                written = others.at(random.bounded(others.size()));
        }
        bytes += written;
    }
    return bytes;
}

const QStringList lineBreaks = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                QStringLiteral("\u2028")};

bool holds(StringEncoding::Number encoding, const QString& text)
{
    const std::optional<QByteArray> bytes = StringEncoding::encode(text, encoding);
    return bytes && StringEncoding::decode(*bytes, encoding) == text;
}

QStringList holdable(StringEncoding::Number encoding, const QStringList& pieces)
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
        enum How { ByKeys, ByInputMethod, ByReturn } how;
    };
    QList<Insertion> insertions;
    quint32 seed = 0;

    static FuzzFile generate(int index)
    {
        const quint32 seed = quint32(environmentNumber("QUILMET_FUZZ_SEED", 20261216)) + quint32(index) * 7919u;
        QRandomGenerator random(seed);
        FuzzFile file{fuzzEncodings[index % std::size(fuzzEncodings)], {}, {}, seed};
        const StringEncoding::Number encoding = file.encoding.encoding;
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
        const QString lineBreak = ui::TextView::firstLineBreak(file.text);
        for (int count = random.bounded(1, 5); count > 0; --count) {
            const qsizetype at = caretPosition(typed, random);
            QString piece = pieces.at(random.bounded(pieces.size()));
            if (piece == QStringLiteral("\u00A0") || piece == QStringLiteral("\t") || piece.contains(QChar(0x1B)))
                piece = QStringLiteral("x");  // keys and input methods type visible characters
            const int how = random.bounded(3);
            if (how == Insertion::ByReturn)
                piece = lineBreak;  // a typed Return takes the file's own line break
            file.insertions.append({at, piece, Insertion::How(how)});
            typed.insert(at, piece);
        }
        return file;
    }

    // The file's bytes: its text in its encoding, in Shift_JIS with duplicate forms.
    QByteArray bytes() const
    {
        QByteArray converted = StringEncoding::encode(text, encoding.encoding).value_or(QByteArray());
        QRandomGenerator random(seed ^ 0x5A5A5A5Au);
        return encoding.encoding == StringEncoding::ShiftJIS ? withDuplicateForms(converted, random) : converted;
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

// The file's number, and whether its bytes end in some that do not decode.
using FuzzCase = std::tuple<int, bool>;

class EditorFuzz : public EditorTest, public ::testing::WithParamInterface<FuzzCase> {
protected:
    FuzzFile file;
    QByteArray tail;
    QByteArray original;
    StringEncoding::Number used = StringEncoding::Invalid;
    QString path;

    void SetUp() override
    {
        EditorTest::SetUp();
        file = FuzzFile::generate(std::get<0>(GetParam()));
        tail = std::get<1>(GetParam()) ? file.encoding.undecodable : QByteArray();
        ASSERT_FALSE(encoded(file.text, file.encoding.encoding).isEmpty()) << file.encoding.label;
        original = file.bytes() + tail;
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
            if (insertion.how == FuzzFile::Insertion::ByInputMethod) {
                typeThroughInputMethod(editor()->editTextView()->textWidget(), QStringLiteral("ab"), insertion.text);
                ns::MainThread::drain();
                EXPECT_EQ(editor()->numberOfSavePoints(), snapshots + 1) << "one snapshot for a commit";
            } else if (insertion.how == FuzzFile::Insertion::ByReturn) {
                pressKey(Qt::Key_Return);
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

// The bytes read stand for the text before the first typed character and after the
// last; only the span between them is converted.
TEST_P(EditorFuzz, TypedTextIsSavedAndEveryOtherByteKept)
{
    typeTheInsertions();
    const QString typed = file.typedText();
    ASSERT_EQ(editor()->editTextView()->text(), typed) << file.encoding.label;
    save();
    qsizetype start = 0;
    while (start < file.text.size() && file.text.at(start) == typed.at(start))
        ++start;
    if (start > 0 && file.text.at(start - 1).isHighSurrogate())
        --start;
    qsizetype end = 0;
    while (end < file.text.size() - start && file.text.at(file.text.size() - 1 - end) == typed.at(typed.size() - 1 - end))
        ++end;
    if (end > 0 && file.text.at(file.text.size() - end).isLowSurrogate())
        --end;
    const QByteArray read = original.first(original.size() - tail.size());
    const qsizetype head = encoded(file.text.first(start), used).size();
    const qsizetype rest = encoded(file.text.last(end), used).size();
    const QByteArray span = encoded(typed.sliced(start, typed.size() - start - end), used);
    EXPECT_EQ(readFile(path), read.first(head) + span + read.last(rest) + tail) << file.encoding.label;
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

INSTANTIATE_TEST_SUITE_P(Generated, EditorFuzz,
                         ::testing::Combine(::testing::Range(0, fuzzFileCount()), ::testing::Values(false)));
INSTANTIATE_TEST_SUITE_P(GeneratedWithUndecodableTails, EditorFuzz,
                         ::testing::Combine(::testing::Range(0, fuzzFileCount()), ::testing::Values(true)));

} // namespace
