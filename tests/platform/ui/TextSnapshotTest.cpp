/*
 * Checks that a text snapshot keeps the text of the moment it was taken. The view or text object
 * it came from may later be edited, replaced, copied, moved or destroyed. The fixture helper sets
 * a start text, applies a list of named edits and takes a snapshot after each one. It compares
 * every snapshot with the text recorded beside it only once all the edits are done. The shared
 * edits mix QTest key presses with edits by code, and they involve every kind of line break and a
 * character outside the Basic Multilingual Plane.
 */
#include "TextViewTestSupport.h"

#include "platform/ui/ExactText.h"
#include "platform/ui/TextSnapshot.h"

#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One edit of a view, as the user or the app makes it.
struct Edit {
    const char* name;
    std::function<void(ui::TextView&)> apply;
};

class TextSnapshotTest : public TextViewTest {
protected:
    // The text at each step beside the snapshot taken then; every snapshot must still
    // give its own text back once all the later edits are made.
    void expectEverySnapshotKept(const QString& start, const std::vector<Edit>& edits)
    {
        view->setText(start);
        // Text and snapshot are taken together, so each pair records what the view held at that
        // step.
        std::vector<std::pair<QString, ui::TextSnapshot>> kept{{view->text(), view->textSnapshot()}};
        for (const Edit& edit : edits) {
            edit.apply(*view);
            kept.emplace_back(view->text(), view->textSnapshot());
        }
        // Step 0 is the start text, and step k belongs to edits[k - 1].
        for (size_t step = 0; step < kept.size(); ++step)
            EXPECT_EQ(kept[step].second.text(), kept[step].first)
                << "after " << (step == 0 ? "the start" : edits[step - 1].name);
    }
};

const std::vector<Edit> mixedEdits = {
    {"typing at the end", [](ui::TextView& v) {
         // A selected range is a location and a length, and a length of zero puts a plain caret
         // there.
         v.setSelectedRange({v.text().size(), 0});
         QTest::keyClicks(v.textWidget(), QStringLiteral("xyz"));
     }},
    {"typing in the middle", [](ui::TextView& v) {
         v.setSelectedRange({3, 0});
         QTest::keyClicks(v.textWidget(), QStringLiteral("ab"));
     }},
    {"Enter", [](ui::TextView& v) {
         v.setSelectedRange({5, 0});
         QTest::keyClick(v.textWidget(), Qt::Key_Return);
     }},
    {"Backspace over a CRLF", [](ui::TextView& v) {
         // The caret goes just after the first CRLF, so Backspace deletes that break. indexOf
         // gives -1 if no CRLF is left, which would put the caret at 1.
         v.setSelectedRange({v.text().indexOf(QStringLiteral("\r\n")) + 2, 0});
         QTest::keyClick(v.textWidget(), Qt::Key_Backspace);
     }},
    {"typing over a selection", [](ui::TextView& v) {
         // Six units from position 1 are selected and then replaced by the typed Q.
         v.setSelectedRange({1, 6});
         QTest::keyClicks(v.textWidget(), QStringLiteral("Q"));
     }},
    {"replacing by code with breaks and a pair",
     [](ui::TextView& v) { v.replace({2, 4}, QStringLiteral("\r\n\U0001F600\r")); }},
    {"inserting at the start", [](ui::TextView& v) {
         v.setSelectedRange({0, 0});
         // The inserted text begins with a no-break space.
         v.insertText(QStringLiteral("\u00A0head "));
     }},
    {"deleting all", [](ui::TextView& v) { v.replace({0, v.text().size()}, QString()); }},
    {"typing into the empty text", [](ui::TextView& v) { QTest::keyClicks(v.textWidget(), QStringLiteral("new")); }},
};

TEST_F(TextSnapshotTest, EverySnapshotGivesItsTextBackAfterLaterEdits)
{
    // The start text holds CRLFs, a lone CR, a lone LF, a trailing CRLF and a character that takes
    // a surrogate pair.
    expectEverySnapshotKept(QStringLiteral("one\r\ntwo\rthree\nfour \U0001D11E five\r\n"), mixedEdits);
}

TEST_F(TextSnapshotTest, SnapshotsOfALineCutIntoBlocksKeepTheirTexts)
{
    // The text is twenty thousand characters with no line break, so that one line has to be split
    // into blocks.
    const QString longLine = QString(QStringLiteral("word ")).repeated(4000);
    expectEverySnapshotKept(longLine, {mixedEdits[0], mixedEdits[1], mixedEdits[4]});
}

TEST_F(TextSnapshotTest, ASnapshotOutlivesANewTextAndTheViewItself)
{
    view->setText(QStringLiteral("first\r\n"));
    type(QStringLiteral("a"));
    const QString typed = view->text();
    const ui::TextSnapshot afterTyping = view->textSnapshot();
    view->setText(QStringLiteral("second"));
    const ui::TextSnapshot second = view->textSnapshot();
    type(QStringLiteral("b"));
    const QString last = view->text();
    delete view;
    // view is cleared, so the fixture no longer points at the deleted view.
    view = nullptr;
    EXPECT_EQ(afterTyping.text(), typed);
    EXPECT_EQ(second.text(), QStringLiteral("second"));
    // A snapshot built straight from a string gives that string back.
    EXPECT_EQ(ui::TextSnapshot(last).text(), last);
}

TEST(ExactTextSnapshot, ACopyEditsApartAndAMoveKeepsTheHistory)
{
    ui::ExactText original(QStringLiteral("abc\r\ndef"));
    const ui::TextSnapshot before = original.snapshot();
    // The copy is edited on its own, and the snapshot taken earlier from the original must not
    // change.
    ui::ExactText copy = original;
    copy.replace(0, 1, QStringLiteral("X"), ui::ExactText::Breaks::Joined);
    EXPECT_EQ(before.text(), QStringLiteral("abc\r\ndef")) << "an edit of a copy";

    // The original is moved into a new object, which is then move-assigned onward and deleted. The
    // snapshots taken along the way must outlive all of this.
    auto moved = std::make_unique<ui::ExactText>(std::move(original));
    // The edit turns the d after the break into D, as the later check shows.
    moved->replace(4, 5, QStringLiteral("D"), ui::ExactText::Breaks::Joined);
    const ui::TextSnapshot afterMove = moved->snapshot();
    ui::ExactText assigned;
    assigned = std::move(*moved);
    moved.reset();
    assigned.replace(0, 0, QStringLiteral(">"), ui::ExactText::Breaks::Joined);
    EXPECT_EQ(before.text(), QStringLiteral("abc\r\ndef"));
    EXPECT_EQ(afterMove.text(), QStringLiteral("abc\r\nDef"));
    EXPECT_EQ(assigned.snapshot().text(), QStringLiteral(">abc\r\nDef"));
    EXPECT_EQ(ui::TextSnapshot().text(), QString()) << "no text at all";
}

} // namespace
