// A file handed over by another start while a question, a name prompt or the store page
// shows: nothing the user typed is lost, and the file the sender was told is taken arrives.
#include "EditingAppFixture.h"

#include "ListTestSupport.h"

#include "app/MainViewController.h"
#include "app/StaticObjects.h"
#include "app/ViewForRightMenu.h"
#include "app/hooks/AppHooks.h"
#include "editor/TextEditViewController.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "viewer/FileContentsViewController_New.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class HandOverQuestion : public EditingAppFixture {
protected:
    void SetUp() override { ASSERT_TRUE(outside.isValid()); }

    // Another start hands over a file of its own folder.
    void handOver()
    {
        const QString path = outside.filePath(QStringLiteral("handed.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("from outside");
        file.close();
        EXPECT_TRUE(ui::Application::shared().openFile(path)) << "the sender is told the file is taken";
        settle();
    }

    static QByteArray libraryBytes(const QString& name)
    {
        QFile file(ListFixtures::pathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // The file name of the viewer on top of the contents, or nothing.
    QString shownFile() const
    {
        ui::NavigationController* navigation = contentsNavigation();
        auto* viewer = navigation ? qobject_cast<FileContentsViewController_New*>(navigation->topViewController()) : nullptr;
        return viewer && viewer->directoryElementFile() ? viewer->directoryElementFile()->name : QString();
    }

    // The copy runs on a worker and the phone pushes a moment after it, on the virtual
    // clock: both are let run until the file shows.
    void waitUntilShown(const QString& name)
    {
        ns::MainThread::waitUntil([&] {
            settle();
            return shownFile() == name;
        });
    }

    static ui::AlertView* showingAlert(qint64 tag)
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            if (panel->tag() == tag && panel->isShowing())
                return qobject_cast<ui::AlertView*>(panel);
        }
        return nullptr;
    }

    void answer(qint64 tag, qint64 button)
    {
        ui::AlertView* alert = showingAlert(tag);
        ASSERT_NE(alert, nullptr) << "no question of tag " << tag;
        alert->pressButtonAtIndex(button);
        ns::MainThread::drain();
        settle();
    }

    QTemporaryDir outside;
};

// NO keeps the editor and its text; the file waits, and arrives once the editor is left,
// whether it is left saved or with its changes thrown away.
class PhoneHandOverKept : public HandOverQuestion, public ::testing::WithParamInterface<bool> {};

TEST_P(PhoneHandOverKept, TakesTheFileOnceTheEditorIsLeft)
{
    const bool saveFirst = GetParam();
    start(ui::DeviceProfile::phone());
    ASSERT_NE(edit(QStringLiteral("notes.txt")), nullptr);
    typeInEditor(QStringLiteral(" typed"));
    settle();
    handOver();
    answer(TextEditViewController::goingOnAlertTag, 0);
    EXPECT_EQ(contentsNavigation()->topViewController(), editor()) << "NO stays";
    EXPECT_TRUE(editor()->editTextView()->text().endsWith(QStringLiteral(" typed")));
    EXPECT_EQ(libraryBytes(QStringLiteral("handed.txt")), QByteArray("<none>")) << "not before the editor is left";

    if (saveFirst) {
        clickEditorToolBarItem(TextEditViewController::saveItemTag);
        clickLeave();
    } else {
        clickLeave();
        answer(TextEditViewController::modifiedAlertTag, 1);
    }
    ns::MainThread::drain();
    settle();
    EXPECT_EQ(libraryBytes(QStringLiteral("handed.txt")), QByteArray("from outside"));
    // The copy runs on a worker; the file shows once it is in.
    waitUntilShown(QStringLiteral("handed.txt"));
    EXPECT_EQ(shownFile(), QStringLiteral("handed.txt")) << "the file that waited shows";
    EXPECT_EQ(libraryBytes(QStringLiteral("notes.txt")),
              saveFirst ? QByteArray("Some notes\n typed") : QByteArray("Some notes\n"));
    EXPECT_EQ(libraryBytes(QStringLiteral("notes.temp")), QByteArray("<none>"))
        << "nothing of a saved or discarded text is written to the side file";
}

INSTANTIATE_TEST_SUITE_P(Leaving, PhoneHandOverKept, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Saved" : "Discarded";
                         });

// A name prompt that shows when the file arrives is answered first, as the background
// answers it: it cancels, rather than staying over a screen that has changed under it.
class HandOverOverAPrompt : public HandOverQuestion, public ::testing::WithParamInterface<ui::DeviceProfile> {};

TEST_P(HandOverOverAPrompt, AnswersTheNamePromptFirstAndShowsTheFile)
{
    start(GetParam());
    const QStringList before = rowNames(rootList());
    click(barItem("Add File", false));
    settle();
    ASSERT_FALSE(ui::ModalPanel::showingPanels().isEmpty()) << "the name prompt shows";
    handOver();
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty()) << "the prompt was answered before the file came";
    waitUntilShown(QStringLiteral("handed.txt"));
    EXPECT_EQ(libraryBytes(QStringLiteral("handed.txt")), QByteArray("from outside"));
    EXPECT_EQ(shownFile(), QStringLiteral("handed.txt"));
    QStringList expected = before;
    expected.append(QStringLiteral("handed.txt"));
    expected.sort();
    QStringList after = rowNames(rootList());
    after.sort();
    EXPECT_EQ(after, expected) << "the cancelled prompt made nothing";
}

INSTANTIATE_TEST_SUITE_P(Devices, HandOverOverAPrompt, LibraryAppFixture::bothDevices(),
                         LibraryAppFixture::deviceName);

// The tablet shows the store page of a maker's app inside the app: a file handed over
// closes it first, as the background does, and shows in the pane.
TEST_F(HandOverQuestion, ATabletClosesTheStorePageFirst)
{
    start(ui::DeviceProfile::tablet());
    auto* screen = qobject_cast<MainViewController*>(AppHooks::mainScreen().shareMainViewController());
    ASSERT_NE(screen, nullptr);
    click(screen->viewForRightMenu()->appEntryAtRow(0));
    settle();
    answer(ViewForRightMenu::firstAlertTag, 1);
    ASSERT_NE(StaticObjects::shareCurrentStaticObjects()->viewControllerStore(), nullptr) << "the store page shows";
    handOver();
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->viewControllerStore(), nullptr);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(shownFile(), QStringLiteral("handed.txt"));
}

} // namespace
