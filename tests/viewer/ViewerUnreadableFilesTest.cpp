// Entries of the library that are no file of ours to read or write: links, FIFOs, and
// names that are not UTF-8, which must open their own file and no other.
#include "ViewerTestSupport.h"

#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/hooks/AppHooks.h"
#include "editor/TextEditViewController.h"
#include "editor/TextEditViewControllerHooks.h"
#include "encoding/TextSizeLimit.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAToolBarItem.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "support/SpecialFiles.h"
#include "viewer/CUITextViewHighlighting.h"
#include "viewer/TextEditorHooks.h"

#include <QDir>
#include <QFile>


namespace {

using Viewer = FileContentsViewController_New;

// Absolute path of a name placed directly under the library root, where every test here creates
// its links, FIFOs and files.
QString libraryPath(const QString& name)
{
    return QDir(FileManage::getRootQuilFilePath()).filePath(name);
}

// Scans the root folder's listing afresh on each call and returns the entry whose name matches. It
// returns null when no entry matches, so callers can ASSERT on the result.
DirectoryElementPtr listed(const QString& name)
{
    for (const DirectoryElementPtr& element : FileManage::getFolderContents(FileManage::getRootQuilFilePath())) {
        if (element->name == name)
            return element;
    }
    return nullptr;
}

// The bool parameter picks the device profile: true starts a phone layout and false a tablet
// layout, so each test runs once per layout.
class ViewerUnreadableTest : public ViewerScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ViewerScreenTest::SetUp();
        // Installed before start, so the hooks are in place for the screens that start builds.
        TextEditViewControllerHooks::install();
        start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    }
    void TearDown() override
    {
        // Registering an empty maker resets whatever editor maker a test left behind, before the
        // base teardown runs.
        TextEditorHooks::registerMaker({});
        ViewerScreenTest::TearDown();
    }
    // Presses Edit the way a user would: a custom button gets TouchUpInside and a plain bar item
    // is triggered. With no right bar item there is nothing to press, and it returns without
    // settling.
    void tapEdit()
    {
        ui::BarButtonItem* edit = viewer->navigationItem()->rightBarButtonItem();
        if (!edit)
            return;
        if (auto* button = qobject_cast<ui::Button*>(edit->customView()))
            button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        else
            edit->trigger();
        settle();
    }
    // True when any toolbar item's bottom title equals the localized "Open in" text.
    bool offersOpenIn() const
    {
        for (ui::View* view : viewer->orvaToolBar()->subviews()) {
            auto* item = qobject_cast<ORVAToolBarItem*>(view);
            if (item && item->labelBottomTitle()->text() == ns::localized("Open in"))
                return true;
        }
        return false;
    }
    // The one alert of a file that cannot be read, and nothing offered for it.
    void expectCannotBeRead(const char* name)
    {
        ui::AlertView* alert = topAlert();
        ASSERT_TRUE(alert) << name;
        // The tag tells this alert apart from any other alert the viewer might raise.
        EXPECT_EQ(alert->tag(), Viewer::unreadableAlertTag) << name;
        EXPECT_EQ(alert->message(), ns::localized("AlertMessage_FileCannotBeRead")) << name;
        EXPECT_EQ(nullptr, presented()) << name << ": no encoding picker";
        EXPECT_EQ(nullptr, viewer->navigationItem()->rightBarButtonItem()) << name << ": no Edit";
        EXPECT_FALSE(offersOpenIn()) << name;
        // Edit mode is asked for directly, because no Edit button exists to press; the top
        // controller must still not become an editor.
        viewer->editMode();
        settle();
        EXPECT_EQ(nullptr, qobject_cast<TextEditViewController*>(viewerNavigation()->topViewController()))
            << name << ": no editor";
        // After dismissing and settling, an empty topAlert proves that only one alert had been
        // stacked.
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
        EXPECT_EQ(nullptr, topAlert()) << name << ": one alert";
    }
};

// Neither shown nor handed to the editor: a link's target lies outside the library, and
// a FIFO would never answer.
TEST_P(ViewerUnreadableTest, ALinkOrAFifoSaysItCannotBeRead)
{
    // The link target sits in the container's home, outside the library root, and holds a known
    // text that must never be shown or changed.
    const QString outside = ns::Container::home() + QStringLiteral("/outside.txt");
    {
        // The scope closes the file before any link to it is made.
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the secret outside");
    }
    // Two links point to the same outside file, one .txt and one .html, so both the text view and
    // the web view are tried.
    ASSERT_TRUE(QFile::link(outside, libraryPath(QStringLiteral("linked.txt"))));
    ASSERT_TRUE(QFile::link(outside, libraryPath(QStringLiteral("linked.html"))));
    SpecialFiles::makeFifo(libraryPath(QStringLiteral("pipe.txt")));

    // For each entry the viewer opens with no text view, its web view never shows the target's
    // text, and the outside file keeps its bytes.
    for (const char* name : {"linked.txt", "pipe.txt", "linked.html"}) {
        const DirectoryElementPtr element = listed(QString::fromLatin1(name));
        ASSERT_TRUE(element) << name;
        Viewer* shown = open(element);
        ASSERT_TRUE(shown) << name;
        EXPECT_EQ(nullptr, shown->fileTextView()) << name;
        EXPECT_FALSE(shown->orvaWebView()->displayedText().contains(QStringLiteral("secret"))) << name;
        expectCannotBeRead(name);
        EXPECT_EQ(ns::RegularFile::readAll(outside), QByteArray("the secret outside"));
    }
    // The listing itself flags the link as a symbolic link.
    EXPECT_TRUE(listed(QStringLiteral("linked.txt"))->isSymbolicLink);
}

// Listed, then gone before the viewer reads it.
TEST_P(ViewerUnreadableTest, AFileGoneBeforeItIsReadSaysItCannotBeRead)
{
    // Removes any leftover from an earlier run, so the file written next is new.
    QFile::remove(libraryPath(QStringLiteral("gone.txt")));
    {
        QFile file(libraryPath(QStringLiteral("gone.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("soon gone");
    }
    const DirectoryElementPtr element = listed(QStringLiteral("gone.txt"));
    ASSERT_TRUE(element);
    // Built through the list's hook rather than open(), so it can go on screen before any settle
    // lets it read the file.
    auto* made = qobject_cast<Viewer*>(ListViewerHooks::current().createFileContentsViewController(element, false));
    ASSERT_TRUE(made);
    viewer = made;
    // On a phone the viewer is pushed onto the app's navigation controller; on a tablet it is
    // shown in the contents area inside a new navigation controller.
    if (GetParam())
        delegate->navigationController()->pushViewController(made, false);
    else
        AppHooks::mainScreen().showContentsView(AppDelegateBiz::initNavigationControllerWithRootViewControler(made));
    // The file is removed after the viewer is on screen but before settle, so the read done while
    // settling finds nothing.
    ASSERT_TRUE(QFile::remove(libraryPath(QStringLiteral("gone.txt"))));
    settle();
    // The text view exists but stays empty.
    EXPECT_TRUE(viewer->fileTextView()->text().isEmpty());
    expectCannotBeRead("gone.txt");
}

// Both names show as "bad\uFFFD.txt"; each row must still open its own file.
TEST_P(ViewerUnreadableTest, NamesThatAreNotUtf8OpenTheirOwnFile)
{
    const QString root = FileManage::getRootQuilFilePath();
    // Two raw byte names are written: one holds the invalid byte 0xFF, the other holds U+FFFD
    // encoded in UTF-8. Both decode to the same displayed name.
    SpecialFiles::writeRawName(root, "bad\xff.txt", "from the invalid name");
    SpecialFiles::writeRawName(root, "bad\xef\xbf\xbd.txt", "from U+FFFD");
    // The texts are collected and then sorted, so the check does not depend on listing order.
    QStringList shownTexts;
    for (const DirectoryElementPtr& element : FileManage::getFolderContents(root)) {
        if (!element->name.startsWith(QLatin1String("bad")))
            continue;
        EXPECT_EQ(element->name, QStringLiteral("bad\uFFFD.txt"));
        Viewer* shown = open(element);
        ASSERT_TRUE(shown && shown->fileTextView());
        shownTexts.append(shown->fileTextView()->text());
    }
    // Empties the root, so the raw names do not remain for later tests.
    SpecialFiles::emptyFolder(root);
    shownTexts.sort();
    // Each text appears exactly once, so neither row opened the other row's file.
    EXPECT_EQ(shownTexts, (QStringList{QStringLiteral("from U+FFFD"), QStringLiteral("from the invalid name")}));
}

// A text past the size limit (a sparse file: no disk is used) is not decoded: one alert
// says so at once, no picker opens, and Edit tells the same without an editor.
TEST_P(ViewerUnreadableTest, ATextPastTheSizeLimitIsNotDecodedAndSaysSo)
{
    {
        QFile huge(libraryPath(QStringLiteral("huge.txt")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte past the limit is the smallest size that must be refused. resize extends the
        // file without writing any data.
        ASSERT_TRUE(huge.resize(TextSizeLimit::maximumTextBytes + 1));
    }
    const QString tooLarge = ns::localized(TextSizeLimit::tooLargeMessageKey);
    Viewer* shown = open(QStringLiteral("huge.txt"));
    ASSERT_TRUE(shown && shown->fileTextView());
    // Exactly one alert, carrying the too-large message, is up right after opening.
    EXPECT_EQ(alertMessages(), QStringList{tooLarge});
    EXPECT_TRUE(shown->fileTextView()->text().isEmpty());
    EXPECT_EQ(presented(), nullptr) << "no encoding picker";
    // No loading view remains after opening.
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    topAlert()->dismissWithClickedButtonIndex(0, false);
    settle();
    // Once dismissed, the message does not come back on its own.
    EXPECT_TRUE(alertMessages().isEmpty()) << "told once";
    // Pressing Edit repeats the same message instead of pushing an editor.
    tapEdit();
    EXPECT_EQ(alertMessages(), QStringList{tooLarge});
    EXPECT_EQ(nullptr, qobject_cast<TextEditViewController*>(viewerNavigation()->topViewController()));
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    topAlert()->dismissWithClickedButtonIndex(0, false);
}

// Bool() yields false then true, and the name generator labels them Tablet and Phone.
INSTANTIATE_TEST_SUITE_P(Devices, ViewerUnreadableTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
