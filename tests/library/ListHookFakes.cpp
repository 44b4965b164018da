#include "ListHookFakes.h"

#include "app/hooks/AppHooks.h"
#include "platform/ui/NavigationController.h"

namespace ListHookFakes {

namespace {

// Every viewer this hands back is a FakeViewer, which the static casts in the methods below depend
// on.
class Viewers : public ListViewerHooks {
public:
    explicit Viewers(Log& log) : log_(log) {}
    ui::ViewController* createFileContentsViewController(const DirectoryElementPtr& element, bool) override
    {
        log_.lines.append(QStringLiteral("viewer:") + element->name);
        auto* viewer = new FakeViewer(element);
        log_.lastViewer = viewer;
        return viewer;
    }
    // The static_cast assumes the viewer came from createFileContentsViewController; photos are
    // kept by name in the order given, and the index is stored as passed.
    void setPhotosPlaying(ui::ViewController* viewer, const DirectoryElementList& photos, qint64 index) override
    {
        auto* fake = static_cast<FakeViewer*>(viewer);
        for (const DirectoryElementPtr& photo : photos)
            fake->photos.append(photo->name);
        fake->photoIndex = index;
    }
    void switchSortType(ui::ViewController* viewer) override { ++static_cast<FakeViewer*>(viewer)->sortChanges; }
    DirectoryElementPtr shownElement(ui::ViewController* viewer) override
    {
        // Unlike the static casts above, this qobject_cast gives a null element for any controller
        // that is not a FakeViewer.
        auto* fake = qobject_cast<FakeViewer*>(viewer);
        return fake ? fake->element : nullptr;
    }

private:
    Log& log_;
};

class Viewer : public ViewerHooks {
public:
    // Any FakeViewer counts as a viewer; every other controller, and null, does not.
    bool isViewer(ui::ViewController* controller) override { return qobject_cast<FakeViewer*>(controller); }
};

class Editor : public EditorHooks {
public:
    explicit Editor(Log& log) : log_(log) {}
    void writeAutosaveNow() override { log_.lines.append(QStringLiteral("autosave")); }
    // An editor that keeps its text, then lets the road go on.
    void guardUnsavedText(std::function<void()> goOn, std::function<void()>) override
    {
        // The autosave is logged before goOn runs, so a test sees it ahead of whatever goOn logs;
        // the second callback is never called.
        writeAutosaveNow();
        goOn();
    }
    bool isTextEditViewController(ui::ViewController* controller) override
    {
        return qobject_cast<FakeEditor*>(controller);
    }
    qint64 numberOfSavePoints(ui::ViewController* editor) override
    {
        auto* fake = qobject_cast<FakeEditor*>(editor);
        // A controller that is not a FakeEditor reports zero save points; a FakeEditor reports its
        // own count, 1 unless set.
        return fake ? fake->savePoints : 0;
    }
    void removeOperationView(ui::ViewController* editor) override
    {
        // Only a FakeEditor leaves a log line, so requests for any other controller go unrecorded.
        if (qobject_cast<FakeEditor*>(editor))
            log_.lines.append(QStringLiteral("removeOperationView"));
    }

private:
    Log& log_;
};

class Pane : public MainScreenHooks {
public:
    explicit Pane(Log& log) : log_(log) {}
    ui::ViewController* getCurrentContentsView() override { return log_.pane; }
    void showContentsView(ui::ViewController* controller) override
    {
        // The previous content is deleted before the new one is stored; a QPointer turns null once
        // its object is deleted, and deleting null does nothing, so an empty pane is fine here.
        delete log_.pane.data();
        log_.pane = controller;
        auto* navigation = qobject_cast<ui::NavigationController*>(controller);
        // The log line names the FakeViewer on top of a navigation controller, or "?" for anything
        // else, such as a bare controller or a navigation controller holding an editor.
        auto* viewer = navigation ? qobject_cast<FakeViewer*>(navigation->topViewController()) : nullptr;
        log_.lines.append(QStringLiteral("pane:") + (viewer ? viewer->element->name : QStringLiteral("?")));
    }
    void dismissContentsView() override
    {
        log_.lines.append(QStringLiteral("pane closed"));
        // Deleting alone empties log_.pane, because the QPointer clears itself when its object
        // goes.
        delete log_.pane.data();
    }

private:
    Log& log_;
};

class Review : public ReviewHooks {
public:
    explicit Review(Log& log) : log_(log) {}
    void setReviewCount() override { log_.lines.append(QStringLiteral("review count")); }

private:
    Log& log_;
};

} // namespace

void registerAll(Log& log)
{
    ListViewerHooks::setCurrent(std::make_unique<Viewers>(log));
    AppHooks::setViewer(std::make_unique<Viewer>());
    AppHooks::setEditor(std::make_unique<Editor>(log));
    AppHooks::setMainScreen(std::make_unique<Pane>(log));
    AppHooks::setReview(std::make_unique<Review>(log));
}

FakeEditor* showEditorInPane(Log& log, qint64 savePoints)
{
    // The editor is wrapped in a navigation controller, the same shape Pane::showContentsView
    // inspects, and the old pane content is deleted first; the bare FakeEditor is returned so the
    // test can read or change it.
    auto* editor = new FakeEditor;
    editor->savePoints = savePoints;
    delete log.pane.data();
    log.pane = new ui::NavigationController(editor);
    return editor;
}

} // namespace ListHookFakes
