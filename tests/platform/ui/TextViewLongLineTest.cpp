/*
 * Checks that lines far longer than a widget block are shown across several widget blocks, yet the
 * view's text reads back unchanged, and that typing, deleting, caret moves, input method
 * composition and replacements by code around each soft break act on the exact units. softBreaks
 * maps the widget form back to exact positions once per fixture; startAt resets the text and caret
 * before each edit so every case starts from the same text.
 */
#include "TextViewTestSupport.h"

#include "platform/ui/ExactText.h"
#include "support/InputMethodTyping.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

QString repeated(const QString& piece, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text;
}

// Lines far longer than a block of the widget, with spaces and without, among short ones.
const QString longLines = repeated(QStringLiteral("word\u00A0 "), 13000) + QStringLiteral("\r\nshort\r\n") +
                          repeated(QStringLiteral("数据"), 9000) + QStringLiteral("\r") +
                          repeated(QStringLiteral("ab\tc"), 5000);

// Where the widget cuts the lines without a break of their own.
QList<qsizetype> softBreaks(const QString& text)
{
    const ui::ExactText exact(text);
    const QString form = ui::ExactText::widgetForm(text);
    QList<qsizetype> positions;
    for (qsizetype at = 0; at < form.size(); ++at) {
        // Each unit of the widget form is mapped back to its exact position; only line feeds that
        // isSoftBreakAt reports are kept.
        const qsizetype position = exact.toExact(at);
        // A break mapping to the very end of the text has no unit after it, so it is dropped and
        // the at + 1 cases stay inside the text.
        if (form.at(at) == u'\n' && exact.isSoftBreakAt(at) && position < text.size())
            positions.append(position);
    }
    return positions;
}

class LongLineTest : public TextViewTest {
protected:
    // Depends only on the fixed text, so it is worked out before the view holds anything.
    QList<qsizetype> breaks = softBreaks(longLines);

    void SetUp() override
    {
        TextViewTest::SetUp();
        // Without focus the keys sent by type and press would not reach the editor.
        view->becomeFirstResponder();
    }

    void startAt(qsizetype position)
    {
        view->setText(longLines);
        view->setSelectedRange({position, 0});
        // Zeroed after the caret is placed, so the count covers only the edit that follows.
        delegate.changes = 0;
    }

    // Three cases per soft break: the unit before it, the break itself and the unit after.
    QList<qsizetype> positionsAroundBreaks() const
    {
        QList<qsizetype> positions;
        for (const qsizetype at : breaks)
            positions << at - 1 << at << at + 1;
        return positions;
    }
};

TEST_F(LongLineTest, LongLinesShowInShortBlocksAndReadBackExactly)
{
    view->setText(longLines);
    EXPECT_EQ(view->text(), longLines);
    EXPECT_GE(breaks.size(), 6);
    const QTextDocument* document = view->textWidget()->document();
    // The text has three breaks of its own (CRLF, CRLF, CR), so four lines, and every soft break
    // adds one more block.
    EXPECT_EQ(document->blockCount(), 4 + breaks.size());  // four lines
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length(), 4096 + 256 + 1);
    for (const qsizetype at : breaks)
        EXPECT_NE(longLines.at(at - 1), u'\r') << "never next to a line break";
}

TEST_F(LongLineTest, TypingAroundEachSoftBreakInsertsThere)
{
    for (const qsizetype position : positionsAroundBreaks()) {
        startAt(position);
        type(QStringLiteral("Z"));
        EXPECT_EQ(view->text(), QString(longLines).insert(position, u'Z')) << "at " << position;
        EXPECT_EQ(view->selectedRange(), (ns::Range{position + 1, 0})) << "at " << position;
        EXPECT_EQ(delegate.changes, 1) << "at " << position;
    }
}

TEST_F(LongLineTest, BackspaceAndDeleteAroundEachSoftBreakRemoveTheCharacterBeside)
{
    // Each key starts from a fresh text; the change count is checked after the Delete only, as
    // startAt zeroed it in between.
    for (const qsizetype position : positionsAroundBreaks()) {
        startAt(position);
        press(Qt::Key_Backspace);
        EXPECT_EQ(view->text(), QString(longLines).remove(position - 1, 1)) << "backspace at " << position;
        startAt(position);
        press(Qt::Key_Delete);
        EXPECT_EQ(view->text(), QString(longLines).remove(position, 1)) << "delete at " << position;
        EXPECT_EQ(delegate.changes, 1) << "at " << position;
    }
}

TEST_F(LongLineTest, TheEndOfTheBlockBeforeASoftBreakIsTheSamePlace)
{
    for (const qsizetype position : breaks) {
        startAt(position);
        press(Qt::Key_Left);  // to the end of the block above: the same exact position
        EXPECT_EQ(view->selectedRange(), (ns::Range{position, 0}));
        // Y goes in at the break, then Delete removes the unit after it, the one that was at the
        // break, which equals replacing that unit by Y.
        type(QStringLiteral("Y"));
        press(Qt::Key_Delete);
        EXPECT_EQ(view->text(), QString(longLines).replace(position, 1, u'Y')) << "at " << position;
    }
}

TEST_F(LongLineTest, ReplacingASelectionAcrossASoftBreakReplacesItsExactUnits)
{
    for (const qsizetype position : breaks) {
        view->setText(longLines);
        // Five units from two before the break to three past it, so the selection spans the soft
        // break.
        view->setSelectedRange({position - 2, 5});
        type(QStringLiteral("Q"));
        EXPECT_EQ(view->text(), QString(longLines).replace(position - 2, 5, QStringLiteral("Q"))) << "at " << position;
        // The caret sits before the replaced part, so inserting 字 at position - 3 after the
        // replacement gives the expected text.
        view->setSelectedRange({position - 3, 0});
        typeThroughInputMethod(view->textWidget(), QStringLiteral("zi"), QStringLiteral("字"));
        EXPECT_EQ(view->text(), QString(longLines).replace(position - 2, 5, QStringLiteral("Q")).insert(position - 3, u'字'))
            << "at " << position;
    }
}

TEST_F(LongLineTest, ReplacingByCodeAcrossASoftBreakKeepsTheText)
{
    for (const qsizetype position : breaks) {
        view->setText(longLines);
        view->replace({position - 1, 2}, QStringLiteral("--"));
        // "long " is five units, so exactly 1800 pieces, 9000 units, go in at the break.
        view->replace({position, 0}, repeated(QStringLiteral("long "), 9000));
        QString expected = QString(longLines).replace(position - 1, 2, QStringLiteral("--"));
        expected.insert(position, repeated(QStringLiteral("long "), 9000));
        ASSERT_EQ(view->text(), expected) << "at " << position;
        // 4097 units past the break lies inside the 9000 inserted units, so the key is typed
        // within the grown line.
        view->setSelectedRange({position + 4097, 0});
        type(QStringLiteral("!"));
        EXPECT_EQ(view->text(), expected.insert(position + 4097, u'!')) << "at " << position;
    }
}

} // namespace
