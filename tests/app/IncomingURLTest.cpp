/*
 * Tests how the app delegate handles URLs the platform hands over: local files, the maker's
 * hand-over URLs, cloud-storage callbacks and unrelated schemes. AppLaunchFixture launches the app
 * and keeps a recorder of named calls to its collaborators, in order. Each test clears the
 * recorder after launch, so the list holds only what an open produced, such as the removal of the
 * maker's apps, the editor's autosave and the copy into the file list. The files handed over live
 * in a temporary folder under the home. Subclasses switch the device to a tablet or put unsaved
 * changes in the editor. Parameterised suites cover accepted and refused kinds and file URLs that
 * are refused.
 */
#include "AppLaunchFixture.h"
#include "TestFiles.h"

#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVAOpenIn.h"
#include "app/UnsavedTextNotice.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using namespace TestFiles;

// A launched app with somewhere outside the library for the handed-over files.
class IncomingURLTest : public ::testing::Test {
protected:
    // The device defaults to a phone; TabletIncomingURLTest passes the tablet profile instead.
    explicit IncomingURLTest(const ui::DeviceProfile& device = ui::DeviceProfile::phone()) : app(device) {}

    void SetUp() override
    {
        app.launch();
        // Launching already records calls, so these are dropped to leave only what the test itself
        // triggers.
        app.recorder.calls.clear();
    }

    // Passes the URL as fully encoded text, the form the platform hands over. Answers whether the
    // delegate accepted it.
    bool open(const QUrl& url, const QVariantMap& options = {})
    {
        return app.delegate().openURL(app.application(), url.toString(QUrl::FullyEncoded), options);
    }
    QString outsidePath(const QString& name) const { return outside.path() + QLatin1Char('/') + name; }

    AppLaunchFixture app;
    QTemporaryDir outside{ns::Container::home() + QStringLiteral("/outsideXXXXXX")};
};

TEST_F(IncomingURLTest, AFileIsHandedToTheFileListAfterTheEditorSavedItsWork)
{
    writeFile(outsidePath(QStringLiteral("notes.txt")), "text");
    const QUrl url = QUrl::fromLocalFile(outsidePath(QStringLiteral("notes.txt")));
    EXPECT_TRUE(open(url));
    // The expected order is: the maker's apps are removed, the editor autosaves, and only then is
    // the file copied into the list by its name.
    EXPECT_EQ(app.recorder.calls, QStringList({QStringLiteral("makersApps.remove"),
                                               QStringLiteral("editor.writeAutosaveNow"),
                                               QStringLiteral("fileList.copyFileFromInbox notes.txt")}));
    EXPECT_EQ(app.delegate().urlOpenInFile(), url);
    EXPECT_TRUE(QFile::exists(outsidePath(QStringLiteral("notes.txt")))) << "the file is copied, never moved";
    EXPECT_TRUE(app.alertMessages().isEmpty());
}

TEST_F(IncomingURLTest, AFileClosesTheModalScreenWithoutAnimation)
{
    writeFile(outsidePath(QStringLiteral("notes.txt")), "text");
    ui::NavigationController* list = app.delegate().navigationController();
    auto* settings = new ui::ViewController;
    list->presentViewController(settings, true);
    // The sheet is both presented and recorded as the current modal in StaticObjects before the
    // open, and the test expects it dismissed afterwards.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(settings);
    EXPECT_TRUE(open(QUrl::fromLocalFile(outsidePath(QStringLiteral("notes.txt")))));
    EXPECT_EQ(list->presentedViewController(), nullptr);
}

TEST_F(IncomingURLTest, AHandOverReturnsTheListToItsRootOnceTheEditorSavedItsWork)
{
    ui::NavigationController* list = app.delegate().navigationController();
    list->pushViewController(new ui::ViewController, false);
    // onCall runs as each call is recorded. At the moment of the autosave the pushed screen must
    // still be on the stack (two controllers), which proves the save happens before the pop.
    app.recorder.onCall = [list](const QString& call) {
        if (call == QLatin1String("editor.writeAutosaveNow")) {
            EXPECT_EQ(list->viewControllers().size(), 2) << "the autosave comes before the pop";
        }
    };
    // A hand-over URL carrying a name and content: it pops the list but copies no file, so the
    // recorded calls end with the autosave.
    EXPECT_TRUE(open(QUrl(QStringLiteral("quilmet-handover://?name=a&content=b"))));
    EXPECT_EQ(list->viewControllers().size(), 1);
    EXPECT_EQ(app.recorder.calls,
              QStringList({QStringLiteral("makersApps.remove"), QStringLiteral("editor.writeAutosaveNow")}));
}

// A phone's hand-over would pop an editor that holds unsaved changes.
class HandOverOverUnsavedText : public IncomingURLTest {
protected:
    void SetUp() override
    {
        IncomingURLTest::SetUp();
        // The remembered side files live in user defaults, which outlive the test. They are
        // cleared before and after so no state passes between tests.
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(UnsavedTextNotice::sideFilesKey));
        // The fixture's answers make the editor report unsaved changes and one side file in the
        // documents folder.
        app.answers.editorHasUnsavedChanges = true;
        app.answers.editorSideFiles = {ns::Container::documentsPath() + QStringLiteral("/notes.temp")};
        writeFile(outsidePath(QStringLiteral("notes.txt")), "text");
    }
    void TearDown() override
    {
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(UnsavedTextNotice::sideFilesKey));
    }
    QUrl notes() const { return QUrl::fromLocalFile(outsidePath(QStringLiteral("notes.txt"))); }
};

TEST_F(HandOverOverUnsavedText, AsksTheEditorsQuestionFirstAndGoesOnOnlyOnceAnswered)
{
    EXPECT_TRUE(open(notes()));
    EXPECT_EQ(app.recorder.calls, QStringList({QStringLiteral("makersApps.remove"), QStringLiteral("editor.ask")}))
        << "nothing is closed before the answer";
    // The ask stores a continuation in editorGoOn. Calling it stands in for the user answering,
    // and the rest of the hand-over runs then.
    ASSERT_TRUE(app.answers.editorGoOn);
    app.answers.editorGoOn();
    // mid(2) skips the two calls made before the answer.
    EXPECT_EQ(app.recorder.calls.mid(2), QStringList({QStringLiteral("editor.writeAutosaveNow"),
                                                      QStringLiteral("fileList.copyFileFromInbox notes.txt")}));

    app.recorder.calls.clear();
    // A second hand-over asks again, so an earlier answer is not carried over.
    EXPECT_TRUE(open(QUrl(QStringLiteral("quilmet-handover://?name=a&content=b"))));
    EXPECT_EQ(app.recorder.calls, QStringList({QStringLiteral("makersApps.remove"), QStringLiteral("editor.ask")}));
}

TEST_F(HandOverOverUnsavedText, InTheBackgroundKeepsTheTextInTheSideFileAndTellsWhereOnReturn)
{
    // In the background the editor cannot ask. The unsaved text is written to its side file
    // instead, and the side file's path is remembered.
    app.application().enterBackground();
    app.recorder.calls.clear();
    EXPECT_TRUE(open(notes()));
    EXPECT_FALSE(app.recorder.calls.contains(QStringLiteral("editor.ask"))) << "nobody is there to answer";
    EXPECT_TRUE(app.recorder.calls.contains(QStringLiteral("editor.writeUnsavedTextNow")));
    EXPECT_TRUE(app.recorder.calls.contains(QStringLiteral("fileList.copyFileFromInbox notes.txt")));
    EXPECT_EQ(UnsavedTextNotice::remembered(), app.answers.editorSideFiles);

    // The side file is given contents before the return, and the alert on entering the foreground
    // must name it. After that alert the remembered list is empty.
    writeFile(app.answers.editorSideFiles.first(), "text typed");
    app.application().enterForeground();
    EXPECT_TRUE(app.alertMessages().join(QLatin1Char('\n')).contains(QStringLiteral("notes.temp")))
        << app.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(UnsavedTextNotice::remembered().isEmpty());
}

// The kinds that are not files: accepted or refused, and what each leaves behind.
struct KindCase {
    const char* name;
    const char* url;
    bool accepted;
};

// googletest uses this to print the parameter in failure messages, so a case shows as its name.
void PrintTo(const KindCase& kind, std::ostream* os) { *os << kind.name; }

class IncomingKindTest : public IncomingURLTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(IncomingKindTest, AnswersAndTouchesNothingElse)
{
    const QUrl before = app.delegate().urlOpenInFile();
    // Whether accepted or refused, these kinds record only the removal of the maker's apps and
    // leave the remembered open-in file as it was.
    EXPECT_EQ(open(QUrl(QString::fromLatin1(GetParam().url))), GetParam().accepted);
    EXPECT_EQ(app.recorder.calls, QStringList{QStringLiteral("makersApps.remove")});
    EXPECT_EQ(app.delegate().urlOpenInFile(), before);
}

// The name generator reuses each case's name, which is a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Kinds, IncomingKindTest,
                         ::testing::Values(KindCase{"CloudStorageCallback", "cloud-callback://1/connect", true},
                                           KindCase{"UnrelatedScheme", "https://example.org/notes.txt", false},
                                           KindCase{"NoScheme", "notes.txt", false}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The real classification, on the text the platform hands over: the maker's schemes
// are written in mixed case, and the comparison is exact.
TEST_F(IncomingURLTest, TheRealHookComparesTheSchemeAsItCame)
{
    // Installs the real OpenInHooks so that scheme classification runs on the application's own
    // openURL path.
    AppHooks::setOpenIn(std::make_unique<OpenInHooks>());
    writeFile(outsidePath(QStringLiteral("notes.txt")), "text");
    // The first maker scheme, with an empty name and content.
    const QString handOver = ORVAOpenIn::makersHandOverSchemes().first() + QStringLiteral("://?name=&content=");
    const QString fileText = QUrl::fromLocalFile(outsidePath(QStringLiteral("notes.txt"))).toString(QUrl::FullyEncoded);
    struct Case {
        QString text;
        bool accepted;
        bool popsTheList;
    };
    // Cases, in order: the hand-over exactly as written is accepted and pops. The lowered
    // hand-over is refused, because the schemes are written in mixed case. The cloud callback,
    // made from "db-" and the first key, is accepted without popping. "FILE" in place of the first
    // four characters, "file", is refused.
    const QList<Case> cases = {
        {handOver, true, true},
        {handOver.toLower(), false, false},
        {QStringLiteral("db-") + ORVAOpenIn::cloudStorageKeys().first() + QStringLiteral("://1/connect"), true, false},
        {QStringLiteral("FILE") + fileText.mid(4), false, false},
    };
    ui::NavigationController* list = app.delegate().navigationController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A screen is pushed every round, so a pop shows as a stack of one and no pop as a stack
        // of two.
        list->pushViewController(new ui::ViewController, false);
        app.recorder.calls.clear();
        EXPECT_EQ(app.application().openURL(c.text), c.accepted);
        EXPECT_EQ(list->viewControllers().size(), c.popsTheList ? 1 : 2);
        // None of these texts, accepted or not, may copy a file into the list.
        EXPECT_FALSE(app.recorder.calls.join(u' ').contains(QLatin1String("copyFileFromInbox")));
        // Resets the stack for the next case.
        list->popToRootViewControllerAnimated(false);
    }
    // The same file URL with its scheme in its own lower case is accepted and copied.
    EXPECT_TRUE(app.application().openURL(fileText)) << "a file URL in its own case is a file";
    EXPECT_TRUE(app.recorder.calls.contains(QStringLiteral("fileList.copyFileFromInbox notes.txt")));
}

// File URLs that name no regular file: refused with a message, nothing copied, nothing closed.
struct RefusedCase {
    const char* name;
    // The URL is built from the outside folder's path, which is known only at run time. said is
    // text that the single alert must contain.
    std::function<QUrl(const QString& outside)> url;
    const char* said;
};

void PrintTo(const RefusedCase& refused, std::ostream* os) { *os << refused.name; }

class RefusedFileTest : public IncomingURLTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, IsAnsweredNoWithAClearAlert)
{
    makeFolder(outsidePath(QStringLiteral("folder")));
    // Creates a FIFO with owner read and write permission; mkfifo returns 0 on success. encodeName
    // gives the local file-system bytes of the path.
    ASSERT_EQ(::mkfifo(QFile::encodeName(outsidePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    EXPECT_FALSE(open(GetParam().url(outside.path())));
    EXPECT_EQ(app.recorder.calls, QStringList{QStringLiteral("makersApps.remove")});
    const QStringList shown = app.alertMessages();
    // Exactly one alert must be shown for a refused file.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QLatin1String(GetParam().said))) << shown.first().toStdString();
    // A refusal leaves no file recorded for opening.
    EXPECT_TRUE(app.delegate().urlOpenInFile().isEmpty());
}

QUrl localFile(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Folder", [](const QString& o) { return localFile(o + QStringLiteral("/folder")); }, "is a folder"},
        RefusedCase{"Fifo", [](const QString& o) { return localFile(o + QStringLiteral("/pipe")); }, "not a regular file"},
        RefusedCase{"Device", [](const QString&) { return localFile(QStringLiteral("/dev/null")); }, "not a regular file"},
        RefusedCase{"Missing", [](const QString& o) { return localFile(o + QStringLiteral("/gone.txt")); }, "does not exist"},
        RefusedCase{"TrailingSlash", [](const QString& o) { return QUrl(QStringLiteral("file://") + o + QStringLiteral("/folder/")); }, "names no file"},
        RefusedCase{"Dot", [](const QString& o) { return QUrl(QStringLiteral("file://") + o + QStringLiteral("/.")); }, "names no file"},
        RefusedCase{"DotDot", [](const QString& o) { return QUrl(QStringLiteral("file://") + o + QStringLiteral("/folder/..")); }, "names no file"},
        RefusedCase{"RemoteHost", [](const QString&) { return QUrl(QStringLiteral("file://elsewhere.example/notes.txt")); }, "not a file on this computer"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(IncomingURLTest, ALinkToAFileIsTakenAndTheOpenInPlaceOptionRecorded)
{
    writeFile(outsidePath(QStringLiteral("real.txt")), "text");
    makeLink(outsidePath(QStringLiteral("real.txt")), outsidePath(QStringLiteral("link.txt")));
    // A link to a regular file is accepted, and the open-in-place option given with it is
    // remembered by the delegate.
    EXPECT_TRUE(open(QUrl::fromLocalFile(outsidePath(QStringLiteral("link.txt"))),
                     {{ui::Application::openURLOptionsOpenInPlaceKey, true}}));
    EXPECT_TRUE(app.delegate().isOpenInPlace());
    // The next accepted URL, a cloud callback with no options, sets the remembered option back to
    // false.
    EXPECT_TRUE(open(QUrl(QStringLiteral("cloud-callback://1/connect"))));
    EXPECT_FALSE(app.delegate().isOpenInPlace());
}

TEST_F(IncomingURLTest, AFileOnTheCommandLineArrivesAsAFileURL)
{
    writeFile(outsidePath(QStringLiteral("argument.txt")), "text");
    // openFile takes a plain path and must reach the same copy as a file URL, named after the
    // file.
    EXPECT_TRUE(app.application().openFile(outsidePath(QStringLiteral("argument.txt"))));
    EXPECT_TRUE(app.recorder.calls.contains(QStringLiteral("fileList.copyFileFromInbox argument.txt")));
}

class TabletIncomingURLTest : public IncomingURLTest {
protected:
    TabletIncomingURLTest() : IncomingURLTest(ui::DeviceProfile::tablet()) {}
};

TEST_F(TabletIncomingURLTest, AFileClosesTheSettingsSheetReturnsHomeAndIsShown)
{
    writeFile(outsidePath(QStringLiteral("notes.txt")), "text");
    ui::ViewController* mainScreen = app.delegate().mainViewController();
    auto* settings = new ui::ViewController;
    // On a tablet the settings screen is a form sheet over the main screen, not over the list.
    settings->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
    mainScreen->presentViewController(settings, true);
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(settings);

    EXPECT_TRUE(open(QUrl::fromLocalFile(outsidePath(QStringLiteral("notes.txt")))));
    EXPECT_EQ(mainScreen->presentedViewController(), nullptr);
    // The tablet adds a switch to the home screen between the autosave and the copy.
    EXPECT_EQ(app.recorder.calls,
              QStringList({QStringLiteral("makersApps.remove"), QStringLiteral("editor.writeAutosaveNow"),
                           QStringLiteral("mainScreen.switchToHome"),
                           QStringLiteral("fileList.copyFileFromInbox notes.txt")}));
}

} // namespace
