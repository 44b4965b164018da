#include "TextViewTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ExactText.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <csignal>

namespace {

// Far more lines than the widget takes in one go, each with a different break and
// characters Qt would change, a surrogate pair on every line.
QString largeText()
{
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                              QStringLiteral("\u2029")};
    QString text;
    for (int line = 0; line < 200000; ++line)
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

class LargeTextTest : public TextViewTest, public ::testing::WithParamInterface<Setter> {
protected:
    const QString text = largeText();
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
    set(text);
    ASSERT_TRUE(blocksWhenAnswered.has_value()) << "no event was answered while the text was written";
    EXPECT_LT(*blocksWhenAnswered, shownLines(text));
    EXPECT_EQ(view->text(), text);
    EXPECT_EQ(view->textWidget()->document()->blockCount(), shownLines(text));
    EXPECT_EQ(widgetText(*view), ui::ExactText::widgetForm(text));
    EXPECT_EQ(view->selectedRange(), (ns::Range{text.size(), 0}));
    const ns::Range late{text.size() - 25, 7};
    view->setSelectedRange(late);
    EXPECT_EQ(view->selectedRange(), late);
    EXPECT_EQ(delegate.changes, 0);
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

INSTANTIATE_TEST_SUITE_P(Setters, LargeTextTest, ::testing::Values(Setter::Plain, Setter::Attributed),
                         [](const auto& info) { return info.param == Setter::Plain ? "Plain" : "Attributed"; });

} // namespace
