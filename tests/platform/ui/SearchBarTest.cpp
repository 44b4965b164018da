/*
 * Checks ui::SearchBar placed as the table header of a list window. A recording delegate logs
 * every callback and can refuse one chosen replacement text. SearchScreen builds the rows, the
 * window and the bar. The tests click the field, type and press keys through QTest, then compare
 * the callback order, the first-responder state, the cancel button's place and the bar's text.
 * click, FileRows and TableWindow come from TableTestSupport.
 */
#include "TableTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

using namespace tabletest;

namespace {

class RecordingSearch : public ui::SearchBarDelegate {
public:
    QStringList log;
    // When non-empty, any proposed replacement equal to this text is refused; when empty, every
    // change is allowed.
    QString refused;  // replacement texts refused

    bool searchBarShouldBeginEditing(ui::SearchBar&) override
    {
        log.append(QStringLiteral("shouldBegin"));
        return true;
    }
    void searchBarTextDidBeginEditing(ui::SearchBar& bar) override
    {
        log.append(QStringLiteral("didBegin"));
        // Turning the cancel button on (animated) when editing begins is what
        // CancelIsReportedAndResigningEndsEditing depends on.
        bar.setShowsCancelButton(true, true);
    }
    void searchBarTextDidEndEditing(ui::SearchBar&) override { log.append(QStringLiteral("didEnd")); }
    bool shouldChangeTextInRange(ui::SearchBar&, int location, int length, const QString& text) override
    {
        // Records location, length and replacement, e.g. "change 2 1 ''" for a backspace that
        // removes index 2.
        log.append(QStringLiteral("change %1 %2 '%3'").arg(location).arg(length).arg(text));
        return refused.isEmpty() || text != refused;
    }
    void textDidChange(ui::SearchBar&, const QString& text) override { log.append(QStringLiteral("text ") + text); }
    void searchBarSearchButtonClicked(ui::SearchBar&) override { log.append(QStringLiteral("search")); }
    void searchBarCancelButtonClicked(ui::SearchBar&) override { log.append(QStringLiteral("cancel")); }
};

// A list with the search bar in its table header, as the file list has it.
struct SearchScreen {
    // rows is declared before screen and members are built in declaration order, so rows exists
    // before screen is built from it.
    SearchScreen() : rows(30), screen(rows)
    {
        bar = new ui::SearchBar;
        bar->setPlaceholder(QStringLiteral("Search"));
        bar->setDelegate(&search);
        // Sizing before the bar becomes the header gives it the full table width and the default
        // height, which the first test checks.
        bar->sizeToFit();
        screen.table->setTableHeaderView(bar);
    }

    QPointF fieldInWindow() const
    {
        const ui::TextField* field = bar->searchTextField();
        // With a null target the point is converted to window coordinates, which is what click
        // expects.
        return field->convertPointToView(field->bounds().center(), nullptr);
    }

    FileRows rows;
    TableWindow screen;
    RecordingSearch search;
    ui::SearchBar* bar;
};

} // namespace

TEST(SearchBar, ClickingTheFieldTakesTheKeyboardAndTypedKeysReachTheDelegate)
{
    SearchScreen s;
    EXPECT_EQ(s.bar->frame(), QRectF(0, 0, 375, ui::SearchBar::defaultHeight));
    click(*s.screen.window, s.fieldInWindow());
    EXPECT_TRUE(s.bar->isFirstResponder());
    EXPECT_EQ(s.search.log, (QStringList{QStringLiteral("shouldBegin"), QStringLiteral("didBegin")}));
    // A click on the header field must not count as selecting a row.
    EXPECT_TRUE(s.rows.logged(QStringLiteral("didSelect")).isEmpty());

    s.search.log.clear();
    // Each typed key first asks shouldChangeTextInRange, then reports the new text. The backspace
    // at the end of "txt" asks to replace one character at index 2 with nothing, leaving "tx".
    QTest::keyClicks(s.bar->searchTextField()->lineEdit(), QStringLiteral("txt"));
    QTest::keyClick(s.bar->searchTextField()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(s.search.log, (QStringList{QStringLiteral("change 0 0 't'"), QStringLiteral("text t"),
                                         QStringLiteral("change 1 0 'x'"), QStringLiteral("text tx"),
                                         QStringLiteral("change 2 0 't'"), QStringLiteral("text txt"),
                                         QStringLiteral("change 2 1 ''"), QStringLiteral("text tx")}));

    s.search.log.clear();
    // Return reports only a search and leaves the text as typed.
    QTest::keyClick(s.bar->searchTextField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(s.search.log, QStringList{QStringLiteral("search")});
    EXPECT_EQ(s.bar->text(), QStringLiteral("tx"));
}

TEST(SearchBar, CancelIsReportedAndResigningEndsEditing)
{
    SearchScreen s;
    click(*s.screen.window, s.fieldInWindow());
    ASSERT_TRUE(s.bar->showsCancelButton());
    // Lets the animated cancel button finish appearing before its frame is read.
    ns::Scheduler::advance(0.5);
    const ui::Button* cancel = s.bar->cancelButton();
    EXPECT_FALSE(cancel->isHidden());
    // The field's right edge must lie left of the cancel button, so the field makes room for the
    // button.
    EXPECT_LT(s.bar->searchTextField()->convertRectToView(s.bar->searchTextField()->bounds(), s.bar).right(),
              cancel->frame().left());
    s.search.log.clear();

    click(*s.screen.window, cancel->convertPointToView(cancel->bounds().center(), nullptr));
    EXPECT_EQ(s.search.log, QStringList{QStringLiteral("cancel")});

    // Resigning succeeds, and didEnd is the last thing reported.
    EXPECT_TRUE(s.bar->resignFirstResponder());
    EXPECT_FALSE(s.bar->isFirstResponder());
    EXPECT_EQ(s.search.log.last(), QStringLiteral("didEnd"));
}

TEST(SearchBar, ARefusedChangeKeepsTheTextAndTextFromCodeIsNotReported)
{
    SearchScreen s;
    // Text set from code reaches no delegate callback.
    s.bar->setText(QStringLiteral("ab"));
    EXPECT_TRUE(s.search.log.isEmpty());

    click(*s.screen.window, s.fieldInWindow());
    s.search.refused = QStringLiteral("!");
    s.search.log.clear();
    // Typing "!" at the end of "ab" asks to insert at 2 with length 0. The refusal keeps "ab", and
    // no textDidChange follows.
    QTest::keyClicks(s.bar->searchTextField()->lineEdit(), QStringLiteral("!"));

    EXPECT_EQ(s.bar->text(), QStringLiteral("ab"));
    EXPECT_EQ(s.search.log, QStringList{QStringLiteral("change 2 0 '!'")});
}
