#include "TextViewTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ExactText.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <csignal>

namespace {

// Lines each with a different break and characters Qt would change, a surrogate pair on
// every line.
QString linesOfText(int lines)
{
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                              QStringLiteral("\u2029")};
    QString text;
    for (int line = 0; line < lines; ++line)
        text += QStringLiteral("%1 a\u00A0b\u2028\U0001F600").arg(line) + breaks[line % 4];
    return text;
}

// The lines a reader sees: LF, CR, CRLF and U+2029 each end one.
int shownLines(const QString& text)
{
    return int(text.count(u'\n') + text.count(u'\r') - text.count(QStringLiteral("\r\n")) + text.count(QChar(0x2029))) +
           1;
}

// What the widget holds, its block separators read as the line feeds of the widget form.
QString widgetText(const ui::TextView& view)
{
    return view.textWidget()->document()->toRawText().replace(QChar(0x2029), u'\n');
}

// Runs when the app next answers its events.
void whenEventsAreAnswered(std::function<void()> call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

enum class Setter { Plain, Attributed };

void PrintTo(Setter setter, std::ostream* out)
{
    *out << (setter == Setter::Plain ? "setText" : "setAttributedText");
}

// Far more lines than the widget takes in one go, made once for the suite. A coloured
// text goes in run by run, a few thousand runs a piece, so a tenth of the lines (two
// runs on each) still goes in about ten pieces, at a tenth of the cost.
const QString& largeText(Setter setter)
{
    static const QString plain = linesOfText(200000);
    static const QString attributed = linesOfText(20000);
    return setter == Setter::Plain ? plain : attributed;
}

class LargeTextTest : public TextViewTest, public ::testing::WithParamInterface<Setter> {
protected:
    const QString& text = largeText(GetParam());
    const QColor colour{0x12, 0x34, 0x56};

    // A coloured word on every line, when attributed.
    void set(const QString& string)
    {
        if (GetParam() == Setter::Plain) {
            view->setText(string);
            return;
        }
        ui::AttributedString attributed(string, {Qt::black, view->font()});
        QList<ui::AttributedString::ColorRun> colored;
        for (qsizetype at = string.indexOf(u'a'); at >= 0; at = string.indexOf(u'a', at + 1))
            colored.append({{at, 1}, colour});
        attributed.setForegroundColors(colored);
        view->setAttributedText(attributed);
    }
};

TEST_P(LargeTextTest, EventsAreAnsweredWhileItIsWrittenAndTheTextArrivesWhole)
{
    std::optional<int> blocksWhenAnswered;
    whenEventsAreAnswered([&] { blocksWhenAnswered = view->textWidget()->document()->blockCount(); });
    const QPointF offset = view->contentOffset();
    set(text);
    ASSERT_TRUE(blocksWhenAnswered.has_value()) << "no event was answered while the text was written";
    EXPECT_LT(*blocksWhenAnswered, shownLines(text));
    EXPECT_EQ(view->text(), text);
    EXPECT_EQ(widgetLines(*view), shownLines(text));
    EXPECT_EQ(widgetText(*view), ui::ExactText(text).widgetForm());
    EXPECT_EQ(view->selectedRange(), (ns::Range{text.size(), 0}));
    const ns::Range late{text.size() - 25, 7};
    view->setSelectedRange(late);
    EXPECT_EQ(view->selectedRange(), late);
    EXPECT_EQ(delegate.changes, 0);
    // The caret moving along with the writing is no user's move.
    EXPECT_EQ(delegate.selectionChanges, 1);
    EXPECT_EQ(view->contentOffset(), offset);
}

TEST_P(LargeTextTest, ColoursAndTypingHoldPastTheFirstPiece)
{
    set(text);
    const qsizetype last = text.lastIndexOf(u'a');
    const QTextDocument* document = view->textWidget()->document();
    const int at = int(ui::ExactText(text).toWidget(last));
    const QTextBlock block = document->findBlock(at);
    QTextCursor cursor(block);
    cursor.setPosition(at + 1);
    if (GetParam() == Setter::Attributed) {
        EXPECT_EQ(cursor.charFormat().foreground().color(), colour);
    }
    view->becomeFirstResponder();
    view->setSelectedRange({last, 0});
    type(QStringLiteral("Z"));
    EXPECT_EQ(view->text(), QString(text).insert(last, u'Z'));
    EXPECT_EQ(delegate.changes, 1);
}

TEST_P(LargeTextTest, ATextSetWhileOneIsWrittenWins)
{
    const QString later = QStringLiteral("later\r\ntext\r");
    whenEventsAreAnswered([&] { view->setText(later); });
    set(text);
    EXPECT_EQ(view->text(), later);
    EXPECT_EQ(widgetText(*view), ui::ExactText::widgetForm(later));
    EXPECT_EQ(view->selectedRange(), (ns::Range{later.size(), 0}));
}

TEST_P(LargeTextTest, AViewThatGoesWhileItsTextIsWrittenIsLeftAlone)
{
    const QPointer<ui::TextView> watched(view);
    whenEventsAreAnswered([this] { delete view; });
    set(text);
    EXPECT_TRUE(watched.isNull());
}

// SIGTERM arriving while a huge text is written is answered, and the rest is not written.
TEST_P(LargeTextTest, SigtermIsAnsweredWhileItIsWritten)
{
    ui::Application& application = ui::Application::shared();
    application.reset();
    bool exited = false;
    application.setExitAction([&] { exited = true; });
    application.handleTerminationSignals();
    std::raise(SIGTERM);
    set(text);
    EXPECT_TRUE(exited);
    EXPECT_TRUE(application.isTerminating());
    EXPECT_LT(view->textWidget()->document()->blockCount(), shownLines(text));
    EXPECT_EQ(view->text(), text);
    application.reset();
}

// A text long enough that a piece of the writing ends by its length, not its lines,
// right before the marked unit of the line that the piece ends in.
struct PieceCut {
    const char* name;
    QString line;
    QChar marked;
};

void PrintTo(const PieceCut& cut, std::ostream* out)
{
    *out << cut.name;
}

class PieceCutTest : public TextViewTest, public ::testing::WithParamInterface<PieceCut> {};

QString cutBefore(const PieceCut& cut)
{
    constexpr qsizetype pieceUnits = qsizetype(1) << 22;
    const qsizetype lineLength = cut.line.size();
    const qsizetype linesBefore = pieceUnits / lineLength - 1;
    const qsizetype prefix = pieceUnits - linesBefore * lineLength - cut.line.indexOf(cut.marked);
    QString text(prefix, u'p');
    for (qsizetype line = 0; line < linesBefore + 40; ++line)
        text += cut.line;
    return text;
}

TEST_P(PieceCutTest, TheWidgetHoldsTheWholeFormWhereverAPieceEnds)
{
    const QString text = cutBefore(GetParam());
    ASSERT_EQ(text.at(qsizetype(1) << 22), GetParam().marked);
    view->setText(text);
    EXPECT_EQ(view->text(), text);
    EXPECT_EQ(widgetText(*view), ui::ExactText(text).widgetForm());
    EXPECT_EQ(widgetLines(*view), shownLines(text));
    EXPECT_EQ(view->selectedRange(), (ns::Range{text.size(), 0}));
}

const QString emoji = QStringLiteral("\U0001F600");

// The first two go into the widget as they are, the last in the widget form, where U+FFFC
// stands as U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cuts, PieceCutTest,
    ::testing::Values(PieceCut{"InsideACrlf", QString(126, u'x') + QStringLiteral("\r\n"), u'\n'},
                      PieceCut{"InsideAPair", QString(124, u'x') + emoji + QStringLiteral("\r\n"), emoji.at(1)},
                      PieceCut{"InsideAPairOfTheForm", QString(124, u'x') + QChar(0xFFFC) + emoji + QStringLiteral("\n"),
                               emoji.at(1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every unit but those the form replaces goes into the widget as it is: Qt must end its
// blocks exactly where the form has a line break.
TEST_F(TextViewTest, EveryUnitTheFormKeepsGoesIntoTheWidgetWithTheFormsLines)
{
    QString text = QStringLiteral("\r\n");
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        if (QChar::isSurrogate(unit) || unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFFFC)
            continue;
        text += QChar(unit);
        text += unit % 256 == 0 ? u'\n' : u'a';  // no line long enough for a soft break
    }
    text += QStringLiteral("\U0001F600\r\n\r");
    // No unit but the line breaks differs in the form.
    const QString lineFeeds =
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(QChar(0x2029), u'\n');
    ASSERT_EQ(ui::ExactText::widgetForm(text), lineFeeds);
    view->setText(text);
    EXPECT_EQ(view->text(), text);
    EXPECT_EQ(widgetText(*view), ui::ExactText(text).widgetForm());
    EXPECT_EQ(widgetLines(*view), shownLines(text));
}

// A text set while the view is not on screen yet, as a new editor sets it, wraps at the
// width it shows in: as if set on screen, and again after the view widens.
TEST_F(TextViewTest, ATextSetBeforeTheViewShowsWrapsAtTheWidthItShowsIn)
{
    const QString text = QStringLiteral("a few words that wrap ").repeated(400) + QStringLiteral("\r\nend\r\n");
    view->setText(text);
    auto* holder = new ui::View(QRectF(0, 0, 375, 667));
    auto* offScreen = new ui::TextView(view->frame());
    holder->addSubview(offScreen);
    offScreen->setText(text);
    window->addSubview(holder);
    QCoreApplication::processEvents();
    const auto expectSameLayout = [&] {
        EXPECT_GT(view->contentSize().height(), 20 * view->caretRectForPosition(0).height());
        EXPECT_EQ(offScreen->contentSize(), view->contentSize());
        for (const qsizetype at : {qsizetype(0), text.size() / 2, text.size()})
            EXPECT_EQ(offScreen->caretRectForPosition(at), view->caretRectForPosition(at)) << at;
    };
    expectSameLayout();
    const QRectF wider(view->frame().topLeft(), QSizeF(300, 200));
    view->setFrame(wider);
    offScreen->setFrame(wider);
    QCoreApplication::processEvents();
    expectSameLayout();
}

INSTANTIATE_TEST_SUITE_P(Setters, LargeTextTest, ::testing::Values(Setter::Plain, Setter::Attributed),
                         [](const auto& info) { return info.param == Setter::Plain ? "Plain" : "Attributed"; });

} // namespace
