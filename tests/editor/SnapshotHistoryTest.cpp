/*
 * Drives SnapshotHistory, a capped list of text snapshots with undo and redo, through a small step
 * language. play resets a history with "o" and applies typed, undo, redo and save steps. After
 * each undo or redo that returns a snapshot, it makes that snapshot's text the shown text and
 * calls restored(), in the same order the editor would. It then gathers the shown text, the
 * snapshot texts, the current index and the changed flag, and the table compares them with each
 * row. A separate test checks that a restored snapshot brings back the selection it was taken
 * with.
 */
#include "editor/SnapshotHistory.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TextEditSavePoint pointOf(const QString& text)
{
    // Each point stores the text and a selection range of {text.size(), 0}.
    TextEditSavePoint point;
    point.setTextContent(text);
    point.setSelectRange({text.size(), 0});
    return point;
}

// Plays the steps on a history loaded with "o" and reports what it then holds and shows.
// "+x" types x at the end, "<" undoes, ">" redoes, "s" saves (resets with the shown text).
struct Played {
    QString shown;
    QStringList recorded;  // the snapshots' texts, oldest first
    qint64 index = 0;
    bool changed = false;
};

// cap goes straight to the history: with cap 3, "+a +b +c" leaves oa,oab,oabc at index 2, so the
// loaded "o" is the one dropped.
Played play(qint64 cap, const QStringList& steps)
{
    SnapshotHistory history(cap);
    QString shown = QStringLiteral("o");
    history.reset(pointOf(shown));
    for (const QString& step : steps) {
        // This stays empty for typing and save steps, and when an undo or redo at an end returns
        // nothing.
        std::optional<TextEditSavePoint> restored;
        if (step.startsWith(QLatin1Char('+'))) {
            shown += step.mid(1);
            history.record(pointOf(shown));
        } else if (step == QLatin1String("<")) {
            restored = history.undo();
        } else if (step == QLatin1String(">")) {
            restored = history.redo();
        } else if (step == QLatin1String("s")) {
            history.reset(pointOf(shown));
        }
        if (restored) {
            shown = restored->textContent();
            // restored() is called only after a snapshot has actually been applied to the shown
            // text.
            history.restored();
        }
    }
    Played played{shown, {}, history.currentIndex(), history.isChanged()};
    for (const TextEditSavePoint& point : history.points())
        played.recorded.append(point.textContent());
    return played;
}

struct HistoryCase {
    const char* label;
    qint64 cap;
    const char* steps;     // separated by spaces
    const char* shown;
    const char* recorded;  // separated by commas
    qint64 index;
    bool changed;
};

QStringList split(const char* list, char separator)
{
    // SkipEmptyParts turns an empty steps string into an empty step list rather than one empty
    // step.
    return QString::fromLatin1(list).split(QLatin1Char(separator), Qt::SkipEmptyParts);
}

void PrintTo(const HistoryCase& historyCase, std::ostream* out)
{
    *out << historyCase.label;
}

class History : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(History, PlaysTheStepsAsTheEditorDoes)
{
    const HistoryCase& expected = GetParam();
    const Played played = play(expected.cap, split(expected.steps, ' '));
    EXPECT_EQ(played.shown, QString::fromLatin1(expected.shown));
    EXPECT_EQ(played.recorded, split(expected.recorded, ','));
    EXPECT_EQ(played.index, expected.index);
    EXPECT_EQ(played.changed, expected.changed);
}

// Trace of ASaveClearsTheEchoAnUndoLeft: after +a +b the list is o,oa,oab; "<" shows oa; "s"
// resets to the single snapshot oa; "+c" appends oac at index 1, and the history counts as
// changed.
INSTANTIATE_TEST_SUITE_P(
    Steps, History,
    ::testing::Values(HistoryCase{"LoadedIsUnchanged", 30, "", "o", "o", 0, false},
                      HistoryCase{"EachChangeIsRecorded", 30, "+a +b +c", "oabc", "o,oa,oab,oabc", 3, true},
                      HistoryCase{"UndoAndRedoAtTheEndsDoNothing", 30, "< > +a >", "oa", "o,oa", 1, true},
                      HistoryCase{"TheChangeAfterAnUndoIsItsEcho", 30, "+a +b +c < +x", "oabx", "o,oa,oab,oabc", 2,
                                  true},
                      HistoryCase{"ThenChangesAppendAtTheEnd", 30, "+a +b +c < +x +y", "oabxy",
                                  "o,oa,oab,oabc,oabxy", 3, true},
                      HistoryCase{"RedoComesBack", 30, "+a +b < < >", "oa", "o,oa,oab", 1, true},
                      HistoryCase{"TheCapDropsTheOldest", 3, "+a +b +c", "oabc", "oa,oab,oabc", 2, true},
                      HistoryCase{"UndoStopsWhereTheCapCut", 3, "+a +b +c < < <", "oa", "oa,oab,oabc", 0, true},
                      HistoryCase{"ASaveLeavesOneSnapshot", 30, "+a +b s", "oab", "oab", 0, false},
                      HistoryCase{"ASaveClearsTheEchoAnUndoLeft", 30, "+a +b < s +c", "oac", "oa,oac", 1, true},
                      HistoryCase{"UndoAfterASaveGoesBackToTheSavedText", 30, "+a s +b <", "oa", "oa,oab", 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HistorySelection, ARestoredSnapshotKeepsTheSelectionItWasTakenWith)
{
    SnapshotHistory history;
    TextEditSavePoint loaded = pointOf(QStringLiteral("abc"));
    // The selection {1, 2} differs from the {3, 0} that pointOf set, so the check proves the undo
    // returns the range stored at reset.
    loaded.setSelectRange({1, 2});
    history.reset(loaded);
    history.record(pointOf(QStringLiteral("abcd")));
    const std::optional<TextEditSavePoint> back = history.undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->textContent(), QStringLiteral("abc"));
    EXPECT_EQ(back->selectRange(), (ns::Range{1, 2}));
}

} // namespace
