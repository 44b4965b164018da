#include "TextViewTestSupport.h"

#include "platform/ui/ExactText.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

namespace {

// What the widget holds, its block separators read as line feeds.
QString widgetText(const ui::TextView& view)
{
    return view.textWidget()->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

TEST_F(TextViewTest, ShortLinesShareBlocksYetCountAsLinesBeforeTheyAreLaidOut)
{
    const QString text = numberedLines(3000, QStringLiteral("\n")) + QStringLiteral("\r\ncrlf\rcr\n");
    view->setText(text);
    const QTextDocument* document = view->textWidget()->document();
    EXPECT_EQ(view->text(), text);
    EXPECT_EQ(widgetText(*view), ui::ExactText(text).widgetForm());
    EXPECT_LT(document->blockCount(), 3000 / 20);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length(), 1024 + 1);
    const int lines = 3000 + 3;  // "crlf", "cr" and the empty line after the final LF
    EXPECT_EQ(widgetLines(*view), lines);
    EXPECT_GE(document->lineCount(), lines) << "the content is as tall as the text";
    EXPECT_EQ(document->lastBlock().previous().text(), QStringLiteral("cr")) << "a CRLF, a CR and a final LF end a block";
    EXPECT_EQ(document->lastBlock().text(), QString());
}

struct JoinEdit {
    const char* name;
    ns::Range selection;
    std::optional<Qt::Key> key;  // else "X" is typed
    QString expected;
};

void PrintTo(const JoinEdit& edit, std::ostream* out)
{
    *out << edit.name;
}

class JoinEditTest : public TextViewTest, public ::testing::WithParamInterface<JoinEdit> {};

// Each edit touches a line feed the widget shows as a line separator, or stands beside one.
TEST_P(JoinEditTest, EditsAtAJoinChangeOnlyTheirExactUnits)
{
    const QString text = QStringLiteral("ab\ncd\u2028\nef\n");
    view->becomeFirstResponder();
    view->setText(text);
    ASSERT_EQ(widgetText(*view), QStringLiteral("ab\u2028cd\u2028\u2028ef\n"));
    view->setSelectedRange(GetParam().selection);
    if (GetParam().key)
        press(*GetParam().key);
    else
        type(QStringLiteral("X"));
    EXPECT_EQ(view->text(), GetParam().expected);
    EXPECT_EQ(delegate.changes, 1);
    // The map still holds: typing at the end lands there.
    view->setSelectedRange({view->text().size(), 0});
    type(QStringLiteral("!"));
    EXPECT_EQ(view->text(), GetParam().expected + u'!');
}

INSTANTIATE_TEST_SUITE_P(
    Edits, JoinEditTest,
    ::testing::Values(
        JoinEdit{"TypeAfterAJoin", {3, 0}, {}, QStringLiteral("ab\nXcd\u2028\nef\n")},
        JoinEdit{"TypeBeforeAJoin", {2, 0}, {}, QStringLiteral("abX\ncd\u2028\nef\n")},
        JoinEdit{"BackspaceAJoin", {3, 0}, Qt::Key_Backspace,
                 QStringLiteral("abcd\u2028\nef\n")},
        JoinEdit{"DeleteAJoin", {2, 0}, Qt::Key_Delete,
                 QStringLiteral("abcd\u2028\nef\n")},
        JoinEdit{"DeleteTheSeparatorBesideAJoin", {5, 0}, Qt::Key_Delete,
                 QStringLiteral("ab\ncd\nef\n")},
        JoinEdit{"EnterInsideAJoinedBlock", {4, 0}, Qt::Key_Return,
                 QStringLiteral("ab\nc\nd\u2028\nef\n")},
        JoinEdit{"TypeOverJoins", {1, 7}, {}, QStringLiteral("aXf\n")}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaretBlockCase {
    const char* name;
    int topLine;    // the line at the top of the view's face
    int caretLine;  // where "X" is typed, at the line's start
    bool parted;    // whether the caret's line has a block of its own by then
};

void PrintTo(const CaretBlockCase& caretCase, std::ostream* out)
{
    *out << caretCase.name;
}

// 300 short lines ended by LFs: about 120 to a joined block.
class CaretBlockTest : public TextViewTest, public ::testing::WithParamInterface<CaretBlockCase> {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        view->becomeFirstResponder();
        view->setText(numberedLines(300, QStringLiteral("\n")));
        pitch = firstLinePitch();
    }

    // Where Qt draws the line's start on the view's face (the text's positions are the widget's).
    QPoint drawnLineStart(int line) const
    {
        QPlainTextEdit* edit = view->textWidget();
        QTextCursor cursor(edit->document());
        cursor.setPosition(int(lineStart(line)));
        return edit->viewport()->mapTo(view, edit->cursorRect(cursor).topLeft());
    }

    qreal pitch = 0;
};

TEST_P(CaretBlockTest, TypingPartsTheCaretsBlockIntoLinesAndQtKeepsWhatShows)
{
    const CaretBlockCase& caretCase = GetParam();
    view->setSelectedRange({lineStart(caretCase.caretLine), 0});
    const QPointF offset(0, caretCase.topLine * pitch);
    view->setContentOffset(offset);
    const QPoint shownBefore = drawnLineStart(caretCase.topLine + 2);
    QString expected = view->text();
    expected.insert(lineStart(caretCase.caretLine), u'X');

    type(QStringLiteral("X"));

    EXPECT_EQ(view->text(), expected);
    EXPECT_EQ(widgetText(*view).replace(QChar::LineSeparator, u'\n'), expected);
    EXPECT_EQ(delegate.changes, 1);
    const QTextBlock caretBlock = view->textWidget()->textCursor().block();
    EXPECT_EQ(caretBlock.text() == QStringLiteral("Xline %1").arg(caretCase.caretLine), caretCase.parted)
        << caretBlock.text().left(40).toStdString();
    EXPECT_EQ(view->contentOffset(), offset);
    EXPECT_EQ(drawnLineStart(caretCase.topLine + 2), shownBefore) << "the lines stay where they were drawn";
    EXPECT_EQ(view->textWidget()->verticalScrollBar()->value(), caretCase.topLine);
    // The map still holds about the parted lines.
    view->setSelectedRange({lineStart(caretCase.caretLine + 1), 0});
    type(QStringLiteral("Y"));
    expected.insert(lineStart(caretCase.caretLine + 1), u'Y');
    EXPECT_EQ(view->text(), expected);
    EXPECT_EQ(widgetText(*view).replace(QChar::LineSeparator, u'\n'), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, CaretBlockTest,
    ::testing::Values(CaretBlockCase{"BlockStartsAtTheTop", 0, 5, true},
                      CaretBlockCase{"BlockReachesAboveTheTop", 20, 25, true},
                      CaretBlockCase{"CaretOnTheTopLineOfABlockReachingAbove", 20, 20, false},
                      CaretBlockCase{"BlockBelowTheTop", 120, 130, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
