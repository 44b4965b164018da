/*
 * Checks how ORVAOpenIn sorts raw URL text into kinds and that its scheme and key lists are
 * complete. It also checks how the class offers a file to the desktop's applications through a
 * choice sheet presented on a parent view controller. The table cases call the static classifier
 * alone, while the fixture tests present a menu, press its buttons and read what DesktopRecorder
 * saw launched. SelectAppToOpenFile needs SetmyParentViewController to have run first, because the
 * menu is presented on that parent. The interaction controller made by the first offer is kept and
 * reused by later offers, and that decides which delegate it carries.
 */
#include "kit/ORVAOpenIn.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/DocumentInteractionDelegate.h"
#include "platform/ui/OutgoingCopy.h"
#include "support/DesktopRecorder.h"
#include "support/QtPrinters.h"
#include "support/ScreenTestSupport.h"

#include "platform/ui/Button.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

// One row of the classification table: the raw text and the kind it must get.
struct KindCase {
    QString text;
    int kind;
};

class URLKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(URLKinds, AreToldFromTheRawTextExactly)
{
    // The raw text is streamed into the failure message so a failing row identifies itself.
    EXPECT_EQ(ORVAOpenIn::assertOpenInType(GetParam().text), GetParam().kind) << GetParam().text.toStdString();
}

// Builds the text from the first listed cloud key, so the suffix "://1/connect" gives "db-" + key
// + "://1/connect" and the rows never depend on the key's value.
KindCase cloud(const QString& suffix, int kind)
{
    return {QStringLiteral("db-") + ORVAOpenIn::cloudStorageKeys().first() + suffix, kind};
}

// Matching is exact and case-sensitive. A file scheme counts only in lower case, a maker's scheme
// only as spelled in the list, and a cloud callback only as "db-", a listed key and "://". A
// 15-character key that is not listed, a bare "db", a scheme inside a path and empty text all fall
// to Other.
INSTANTIATE_TEST_SUITE_P(
    Table, URLKinds,
    ::testing::Values(KindCase{QStringLiteral("file:///home/a/notes.txt"), ORVAOpenIn::File},
                      KindCase{QStringLiteral("FILE:///home/a/notes.txt"), ORVAOpenIn::Other},
                      KindCase{QStringLiteral("File:///home/a/notes.txt"), ORVAOpenIn::Other},
                      KindCase{QStringLiteral("OrvaneAppsRecieverPinmoor://?name=&content="), ORVAOpenIn::MakersHandOver},
                      KindCase{QStringLiteral("orvaneappsrecieverpinmoor://?name=&content="), ORVAOpenIn::Other},
                      KindCase{QStringLiteral("OrvaneAppsRecieverQuilmetPro://"), ORVAOpenIn::MakersHandOver},
                      KindCase{QStringLiteral("OrvaneAppsRecieverNobody://"), ORVAOpenIn::Other},
                      cloud(QStringLiteral("://1/connect"), ORVAOpenIn::CloudStorageCallback),
                      cloud(QStringLiteral("x://1/connect"), ORVAOpenIn::Other),
                      KindCase{QStringLiteral("db-aaaaaaaaaaaaaaa://1/connect"), ORVAOpenIn::Other},
                      KindCase{QStringLiteral("db://1/connect"), ORVAOpenIn::Other},
                      KindCase{QStringLiteral("mailto:someone@example.com"), ORVAOpenIn::Other},
                      KindCase{QStringLiteral("https://example.com/file://x"), ORVAOpenIn::Other},
                      KindCase{QString(), ORVAOpenIn::Other}));

// 25 entries that stay 25 after going through a set means no scheme is listed twice; each cloud
// key must be exactly 15 lower-case letters or digits.
TEST(URLKindSettings, TheMakersSchemesAndKeysAreComplete)
{
    const QStringList schemes = ORVAOpenIn::makersHandOverSchemes();
    EXPECT_EQ(schemes.size(), 25);
    EXPECT_EQ(QSet<QString>(schemes.cbegin(), schemes.cend()).size(), 25);
    EXPECT_TRUE(schemes.contains(QStringLiteral("OrvaneAppsRecieverQuilmet")));
    const QStringList keys = ORVAOpenIn::cloudStorageKeys();
    ASSERT_EQ(keys.size(), 6);
    for (const QString& key : keys)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9]{15}$")).match(key).hasMatch()) << key.toStdString();
}

// A screen whose tool bar anchors the menu, and files to hand over.
class ORVAOpenInTest : public ScreenTest {
protected:
    // Records the applications the desktop offers and which one was launched with which path.
    DesktopRecorder desktop;
    // Raw pointer that SetUp hands to the window as its root view controller.
    ui::ViewController* root = new ui::ViewController;
    ORVAOpenIn openIn;

    void SetUp() override
    {
        ScreenTest::SetUp();
        window().setRootViewController(root);
        desktop.applications.append({QStringLiteral("org.example.Reader.desktop"), QStringLiteral("Reader")});
        // No delegate is passed here, so whether the parent is a delegate itself decides what a
        // new controller gets (see the delegate test).
        openIn.SetmyParentViewController(root, nullptr);
        // Rectangle the menu is anchored to: a 375 × 49 bar at y 618.
        openIn.setViewRect(QRectF(0, 618, 375, 49));
    }

    // Each call writes a small file under the container's temporary folder, overwriting any file
    // of that name, and returns its file URL.
    QUrl file(const QString& name)
    {
        const QString path = ns::Container::temporaryPath() + QLatin1Char('/') + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("hand me over");
        return QUrl::fromLocalFile(path);
    }
    // Null when nothing, or something other than a choice sheet, is presented on the root.
    ui::ChoiceSheet* menu() { return qobject_cast<ui::ChoiceSheet*>(root->presentedViewController()); }
};

// The name holds spaces, a semicolon and "$(x)" to show the copy keeps the name untouched. "Open
// with Viewer" is listed before the desktop's one application. The launch gets a path inside the
// outgoing-copy folder ending in the same name, not the original file.
TEST_F(ORVAOpenInTest, MenuListsTheDesktopsApplicationsAndTheChosenOneGetsItsOwnCopy)
{
    const QUrl url = file(QStringLiteral("a b;$(x).txt"));
    ASSERT_TRUE(openIn.SelectAppToOpenFile(url));
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->choiceTitles(), (QStringList{"Open with Viewer", "Open with Reader"}));
    menu()->buttonTitled(QStringLiteral("Open with Reader"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    ASSERT_EQ(desktop.launches.size(), 1);
    EXPECT_EQ(desktop.launches.first().first, QStringLiteral("org.example.Reader.desktop"));
    const QString copy = desktop.launches.first().second;
    EXPECT_TRUE(copy.startsWith(ui::OutgoingCopy::folderPath() + QLatin1Char('/')));
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/a b;$(x).txt")));
    EXPECT_NE(copy, url.toLocalFile());
}

// After the first menu is cancelled, offering a second file must keep the same controller pointer
// and point it at the new URL.
TEST_F(ORVAOpenInTest, ASecondFileReusesTheInteractionController)
{
    ASSERT_TRUE(openIn.SelectAppToOpenFile(file(QStringLiteral("one.txt"))));
    ui::DocumentInteraction* first = openIn.pDocInteractCtrl();
    menu()->buttonTitled(QStringLiteral("Cancel"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    const QUrl second = file(QStringLiteral("two.txt"));
    ASSERT_TRUE(openIn.SelectAppToOpenFile(second));
    EXPECT_EQ(openIn.pDocInteractCtrl(), first);
    EXPECT_EQ(first->url(), second);
}

// A file that is not on disk and an empty application list both make SelectAppToOpenFile return
// false without presenting anything.
TEST_F(ORVAOpenInTest, NoApplicationOrNoFileShowsNothing)
{
    EXPECT_FALSE(openIn.SelectAppToOpenFile(QUrl::fromLocalFile(ns::Container::temporaryPath() + QStringLiteral("/gone.txt"))));
    desktop.applications.clear();
    EXPECT_FALSE(openIn.SelectAppToOpenFile(file(QStringLiteral("one.txt"))));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// A parent that is an interaction delegate of its own.
class DelegatingParent : public ui::ViewController, public ui::DocumentInteractionDelegate {};

// Covers a controller's first creation three ways. With only a parent, the parent becomes the
// delegate because it is one; with a delegate given to SetmyParentViewController, that one is
// used; with a delegate also passed to SelectAppToOpenFile, the passed one wins. Once the
// controller exists, a later call's delegate is ignored.
TEST_F(ORVAOpenInTest, ANewControllerHasTheParentOrTheGivenDelegateAndTheSetDelegateOverAll)
{
    auto* parent = new DelegatingParent;
    window().setRootViewController(parent);
    // Every offer presents on parent, so each menu must be cancelled and settled before the next
    // offer.
    const auto cancelMenu = [this, parent] {
        auto* shown = qobject_cast<ui::ChoiceSheet*>(parent->presentedViewController());
        ASSERT_NE(shown, nullptr);
        shown->buttonTitled(QStringLiteral("Cancel"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    };
    ORVAOpenIn byParent;
    byParent.SetmyParentViewController(parent);
    ASSERT_TRUE(byParent.SelectAppToOpenFile(file(QStringLiteral("one.txt"))));
    EXPECT_EQ(byParent.pDocInteractCtrl()->delegate(), static_cast<ui::DocumentInteractionDelegate*>(parent));
    cancelMenu();

    DelegatingParent other;
    ORVAOpenIn withDelegate;
    withDelegate.SetmyParentViewController(parent, &other);
    ASSERT_TRUE(withDelegate.SelectAppToOpenFile(file(QStringLiteral("two.txt"))));
    EXPECT_EQ(withDelegate.pDocInteractCtrl()->delegate(), static_cast<ui::DocumentInteractionDelegate*>(&other));
    cancelMenu();

    DelegatingParent given;
    ORVAOpenIn andeDelegate;
    andeDelegate.SetmyParentViewController(parent, &other);
    ASSERT_TRUE(andeDelegate.SelectAppToOpenFile(file(QStringLiteral("three.txt")), &given));
    EXPECT_EQ(andeDelegate.pDocInteractCtrl()->delegate(), static_cast<ui::DocumentInteractionDelegate*>(&given))
        << "the delegate set with the parent is not applied";
    ui::DocumentInteraction* made = andeDelegate.pDocInteractCtrl();
    cancelMenu();
    ASSERT_TRUE(andeDelegate.SelectAppToOpenFile(file(QStringLiteral("four.txt")), &other));
    EXPECT_EQ(andeDelegate.pDocInteractCtrl(), made);
    EXPECT_EQ(made->delegate(), static_cast<ui::DocumentInteractionDelegate*>(&given)) << "only a new one takes it";
    cancelMenu();
    // Restores the fixture's root as the window's root view controller.
    window().setRootViewController(root);
}

// With the default table of ten store entries the lookup gives a fixed id; with a table lacking
// this app's entry it gives the request text instead.
TEST(ORVAOpenInAppID, TheStoreIdOfThisAppOrARequestToSetItsType)
{
    EXPECT_EQ(ORVAOpenIn::getAppID(), QStringLiteral("900000100"));
    const QJsonValue table = ns::AppSettings::valueForKey(QStringLiteral("makersAppStoreAddresses"));
    EXPECT_EQ(table.toObject().size(), 10);
    ns::AppSettings::setValue(QStringLiteral("makersAppStoreAddresses"),
                              QJsonObject{{QStringLiteral("example.orvane.other"),
                                           QStringLiteral("https://store.quilmet.example/app/other/id1?mt=8")}});
    EXPECT_EQ(ORVAOpenIn::getAppID(), QStringLiteral("Please set app type?"));
    // EXPECT failures don't stop the test, so this line still runs after a failed check and writes
    // back the saved table.
    ns::AppSettings::setValue(QStringLiteral("makersAppStoreAddresses"), table);
}

} // namespace
