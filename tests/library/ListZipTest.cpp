/*
 * Tests the list's zip command on a phone, with the list shown in a Sub folder holding a.txt,
 * a.zip and b.txt. Rows are ticked with real clicks, the naming alert is answered in advance
 * through test answers keyed by zipFileTag, and the tests follow the "Please wait" overlay, the
 * archive on disk as unzip -Z1 lists it, the highlighted row and the alerts that show.
 */
#include "ListTestSupport.h"

#include "kit/ORVALoadingView.h"
#include "library/CellForList.h"
#include "library/ModalAlert.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/View.h"
#include "support/ChildProcess.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>

namespace {

// The tag the test expects the loading overlay to carry while the archive is made.
constexpr qint64 pleaseWaitTag = 130828141;

class ListZip : public ListScreenTest {
protected:
    // The extra entries are made after the library and before showRoot, so the list has them from
    // its first load; a.zip is there so the name "a" is taken.
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ListFixtures::makeFolder(QStringLiteral("Sub"));
        ListFixtures::write(QStringLiteral("Sub/a.txt"), "alpha");
        ListFixtures::write(QStringLiteral("Sub/a.zip"), "taken");
        ListFixtures::write(QStringLiteral("Sub/b.txt"), "bravo");
        showRoot(ui::DeviceProfile::phone(), QStringLiteral("Sub"));
    }
    // -1 when the name is not among the rows.
    int rowOf(const QString& name) const { return int(rowNames().indexOf(name)); }
    // Collects only AlertView panels; other modal panels are skipped.
    static QStringList messagesShowing()
    {
        QStringList messages;
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            if (auto* alert = qobject_cast<ui::AlertView*>(panel))
                messages.append(alert->message());
        }
        return messages;
    }
    // unzip -Z1 prints one entry name per line; the list is empty when unzip fails or prints
    // nothing.
    static QStringList entriesOf(const QString& archive)
    {
        const ChildProcess::Finished unzip
            = ChildProcess::run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        return QString::fromUtf8(unzip.output).split(u'\n', Qt::SkipEmptyParts);
    }
};

// With no row ticked the list only shows its message and never registers the naming prompt.
TEST_F(ListZip, WithNothingTickedItSaysSoAndAsksNothing)
{
    list()->zipFiles();
    EXPECT_EQ(messagesShowing(), QStringList{ns::localized("AlertMessage_UnselectedZipFiles")});
    EXPECT_FALSE(list()->isRegisteredForPrompt(ModalAlert::zipFileTag));
}

// The empty answer is asked again; the taken a.zip makes the archive a0.zip, made under
// the overlay a twentieth of a second later, and its new row blinks as the open one.
TEST_F(ListZip, TheTypedNameBecomesAFreeArchiveInTheListsFolderAndItsRowIsHighlighted)
{
    // Clicks at this point of a row tick it, so both text files go into the archive.
    clickRow(rowOf(QStringLiteral("a.txt")), QPointF(25, 25));
    clickRow(rowOf(QStringLiteral("b.txt")), QPointF(25, 25));
    // Two answers are queued for the same tag and used in order: the empty name first, then "a".
    ui::AlertView::setTestAnswer(ModalAlert::zipFileTag, 1, QString());
    ui::AlertView::setTestAnswer(ModalAlert::zipFileTag, 1, QStringLiteral("a"));

    list()->zipFiles();
    ASSERT_TRUE(ns::MainThread::waitUntil([] { return ORVALoadingView::currentLoadingView() != nullptr; }));

    EXPECT_EQ(ORVALoadingView::currentLoadingView()->tag(), pleaseWaitTag);
    EXPECT_FALSE(list()->isRegisteredForPrompt(ModalAlert::zipFileTag));
    const QString archive = ListFixtures::pathOf(QStringLiteral("Sub/a0.zip"));
    // The archive is not there before the scheduler moves on by 0.05 seconds, and is there after.
    EXPECT_FALSE(QFile::exists(archive));
    ns::Scheduler::advance(0.05);
    EXPECT_TRUE(QFile::exists(archive));
    QStringList entries = entriesOf(archive);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // The new archive's row becomes the open row, and 0.2 seconds later its cell is partly
    // transparent as it blinks.
    EXPECT_EQ(list()->loadingRowIndex(), rowOf(QStringLiteral("a0.zip")));
    ns::Scheduler::advance(0.2);
    EXPECT_LT(cellAt(rowOf(QStringLiteral("a0.zip")))->alpha(), 1.0);
    settle();
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    EXPECT_TRUE(messagesShowing().isEmpty());
}

// The job answers why it made nothing; the list shows that answer and keeps its folder.
TEST_F(ListZip, AJobThatMakesNoArchiveShowsWhyInTheListsAlert)
{
    // A FIFO named like a text file; the reload and settle bring its row into the list before it
    // is ticked.
    SpecialFiles::makeFifo(ListFixtures::pathOf(QStringLiteral("Sub/pipe.txt")));
    list()->reloadFolderContents();
    settle();
    ASSERT_GE(rowOf(QStringLiteral("pipe.txt")), 0) << rowNames().join(u' ').toStdString();
    clickRow(rowOf(QStringLiteral("a.txt")), QPointF(25, 25));
    clickRow(rowOf(QStringLiteral("pipe.txt")), QPointF(25, 25));
    ui::AlertView::setTestAnswer(ModalAlert::zipFileTag, 1, QStringLiteral("packed"));

    list()->zipFiles();
    ASSERT_TRUE(ns::MainThread::waitUntil([] { return ORVALoadingView::currentLoadingView() != nullptr; }));
    ns::Scheduler::advance(0.05);
    settle();

    EXPECT_FALSE(QFile::exists(ListFixtures::pathOf(QStringLiteral("Sub/packed.zip"))));
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    ui::AlertView* alert = nullptr;
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        if (panel->tag() == ListViewController::zipFailedAlertTag)
            alert = qobject_cast<ui::AlertView*>(panel);
    }
    ASSERT_NE(alert, nullptr) << messagesShowing().join(u'|').toStdString();
    // The list shows the job's own text, with the path relative to the root.
    EXPECT_TRUE(alert->message().contains(QStringLiteral("“Sub/pipe.txt” cannot be read"))) << alert->message().toStdString();
    EXPECT_FALSE(rowNames().contains(QStringLiteral("packed.zip")));
}

} // namespace
