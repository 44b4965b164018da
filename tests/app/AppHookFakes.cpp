/*
 * Installs recording fakes for every application hook, through registerAll, so that in-process
 * tests can see and steer what the core asks of the screens built on it. Each fake holds
 * references to the Recorder and Answers handed to registerAll, so those objects must outlive the
 * registered hooks; the fixture's destructor calls AppHooks::reset before its own members go.
 * Calls are logged as short strings, some with an argument appended, and questions are answered
 * from Answers. The editor fake parks its continuation in Answers::editorGoOn, so a test decides
 * when an asked question is answered.
 */
#include "AppHookFakes.h"

#include "app/UnsavedTextNotice.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

namespace AppHookFakes {

namespace {

class FileList : public FileListHooks {
public:
    FileList(Recorder& recorder, Answers& answers) : recorder_(recorder), answers_(answers) {}
    ui::NavigationController* shareListViewController() override
    {
        recorder_.record(QStringLiteral("fileList.shareListViewController"));
        return FileListHooks::shareListViewController();
    }
    // A controller counts as a list only when the test put it into Answers::lists; with the set
    // empty, every controller answers false.
    bool isListViewController(ui::ViewController* controller) override { return answers_.lists.contains(controller); }
    void resignSearchBar(ui::ViewController*) override { recorder_.record(QStringLiteral("fileList.resignSearchBar")); }
    void copyFileFromInbox(const QUrl& url) override
    {
        // Only the last path segment is logged: a URL ending in /Inbox/a.txt records
        // "fileList.copyFileFromInbox a.txt", and nothing is copied.
        recorder_.record(QStringLiteral("fileList.copyFileFromInbox ") + url.fileName());
    }

private:
    Recorder& recorder_;
    Answers& answers_;
};

class Viewer : public ViewerHooks {
public:
    Viewer(Recorder& recorder, Answers& answers) : recorder_(recorder), answers_(answers) {}
    bool isViewer(ui::ViewController* controller) override { return answers_.viewers.contains(controller); }
    // One answer for every controller, set by the test through Answers::viewerIsFullScreen.
    bool isFullScreen(ui::ViewController*) override { return answers_.viewerIsFullScreen; }
    void redrawFileTextView(ui::ViewController*) override { recorder_.record(QStringLiteral("viewer.redraw")); }

private:
    Recorder& recorder_;
    Answers& answers_;
};

class Editor : public EditorHooks {
public:
    Editor(Recorder& recorder, Answers& answers) : recorder_(recorder), answers_(answers) {}
    void writeAutosaveNow() override { recorder_.record(QStringLiteral("editor.writeAutosaveNow")); }
    QStringList writeUnsavedTextNow() override
    {
        recorder_.record(QStringLiteral("editor.writeUnsavedTextNow"));
        // The call is logged even with nothing unsaved, but then it returns an empty list instead
        // of the side-file names the test supplied.
        return answers_.editorHasUnsavedChanges ? answers_.editorSideFiles : QStringList();
    }
    bool askBeforeGoingOn(bool offerSave, std::function<void()> goOn) override
    {
        // Nothing unsaved gives false with nothing logged, so the caller goes on by itself;
        // otherwise the question is logged and goOn is kept, replacing any continuation kept
        // before, until the test calls it.
        if (!answers_.editorHasUnsavedChanges)
            return false;
        recorder_.record(offerSave ? QStringLiteral("editor.ask with Save") : QStringLiteral("editor.ask"));
        answers_.editorGoOn = std::move(goOn);
        return true;
    }
    // Asks, or in the background keeps the text in its side files, as the editor does.
    void guardUnsavedText(std::function<void()> goOn, std::function<void()>) override
    {
        if (!answers_.editorHasUnsavedChanges) {
            goOn();
        } else if (ui::Application::shared().applicationState() != ui::Application::State::Background) {
            askBeforeGoingOn(false, std::move(goOn));
        } else {
            // In the background nobody can answer: the side-file names from writeUnsavedTextNow go
            // to UnsavedTextNotice::remember and the caller goes on at once.
            UnsavedTextNotice::remember(writeUnsavedTextNow());
            goOn();
        }
    }

private:
    Recorder& recorder_;
    Answers& answers_;
};

// Knows the schemes of the tests: "quilmet-handover" hands over, "cloud-callback"
// answers a cloud-storage login.
class OpenIn : public OpenInHooks {
public:
    int assertOpenInType(const QString& absoluteString) override
    {
        if (absoluteString.startsWith(QLatin1String("quilmet-handover:")))
            return HandOverScheme;
        if (absoluteString.startsWith(QLatin1String("cloud-callback:")))
            return CloudStorageCallback;
        // Any other string gets the base hook's answer.
        return OpenInHooks::assertOpenInType(absoluteString);
    }
};

class StartupService : public StartupServiceHooks {
public:
    explicit StartupService(Recorder& recorder) : recorder_(recorder) {}
    void passKeyChainValueFromOldKey(const QString& oldKey, const QString& toNewKey) override
    {
        recorder_.record(QStringLiteral("service.pass %1 %2").arg(oldKey, toNewKey));
    }
    void setReviewHandle(std::function<void()> handler) override
    {
        // Only whether a handler was given is logged; the fake never calls the handler.
        recorder_.record(handler ? QStringLiteral("service.setReviewHandle") : QStringLiteral("service.noReviewHandle"));
    }
    void fetchServiceData() override { recorder_.record(QStringLiteral("service.fetchServiceData")); }
    void doNotAskReviewForThisVersion() override { recorder_.record(QStringLiteral("service.doNotAsk")); }

private:
    Recorder& recorder_;
};

class Review : public ReviewHooks {
public:
    explicit Review(Recorder& recorder) : recorder_(recorder) {}
    std::unique_ptr<QObject> createAskForReview() override
    {
        recorder_.record(QStringLiteral("review.createAskForReview"));
        // A plain QObject gives the caller an owned, live object without any review screen behind
        // it.
        return std::make_unique<QObject>();
    }

private:
    Recorder& recorder_;
};

class MakersApps : public MakersAppsHooks {
public:
    explicit MakersApps(Recorder& recorder) : recorder_(recorder) {}
    void removeORVAOrvaneAppsView() override { recorder_.record(QStringLiteral("makersApps.remove")); }

private:
    Recorder& recorder_;
};

class MainScreen : public MainScreenHooks {
public:
    explicit MainScreen(Recorder& recorder) : recorder_(recorder) {}
    ui::ViewController* shareMainViewController() override
    {
        recorder_.record(QStringLiteral("mainScreen.shareMainViewController"));
        // Logged before the base hook runs, so Recorder::onCall sees the app as it was before the
        // main controller is made.
        return MainScreenHooks::shareMainViewController();
    }
    void switchToHome() override { recorder_.record(QStringLiteral("mainScreen.switchToHome")); }
    void setCurrentCenterListView(ui::ViewController* controller) override
    {
        recorder_.record(QStringLiteral("mainScreen.setCurrentCenterListView"));
        // Logged before the base hook switches the view, so onCall sees the previous centre view.
        MainScreenHooks::setCurrentCenterListView(controller);
    }

private:
    Recorder& recorder_;
};

} // namespace

// Every hook is replaced; OpenIn is the only fake that needs neither the recorder nor the answers.
void registerAll(Recorder& recorder, Answers& answers)
{
    AppHooks::setFileList(std::make_unique<FileList>(recorder, answers));
    AppHooks::setViewer(std::make_unique<Viewer>(recorder, answers));
    AppHooks::setEditor(std::make_unique<Editor>(recorder, answers));
    AppHooks::setOpenIn(std::make_unique<OpenIn>());
    AppHooks::setStartupService(std::make_unique<StartupService>(recorder));
    AppHooks::setReview(std::make_unique<Review>(recorder));
    AppHooks::setMakersApps(std::make_unique<MakersApps>(recorder));
    AppHooks::setMainScreen(std::make_unique<MainScreen>(recorder));
}

} // namespace AppHookFakes
