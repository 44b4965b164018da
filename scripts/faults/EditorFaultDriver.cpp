// Drives the app's editor on one file for scripts/editor-faults:
//   make  FILE MEGABYTES            writes generation 0 of the document
//   run   HOME FILE                 edits, autosaves and saves, generation after generation,
//                                   until it is killed; says what it does on stdout
//   check FILE                      is the document, and is every side file beside it, one
//                                   whole generation? are there empty or extra side files?
//   full  HOME FILE                 on a file system with too little room: autosave, Save
//                                   and Save As fail, say so, and lose nothing
//   type  HOME FILE                 types into the file one character at a time, saving now
//                                   and then, under the app's own life cycle, until SIGTERM
//                                   or SIGINT ends it; says each character on stdout
//   typed HOME FILE COUNT           does the file or its side file hold "notes: " and the
//                                   first COUNT typed characters, and is a side file that
//                                   holds more than the file named for the next start?
//                                   (says how many side files the file has)
//   rename HOME FILE AT             the tablet app: types into FILE as "type" does; after AT
//                                   characters renames FILE's folder through the list and
//                                   answers NO to the editor's question; says "renamed"
//   tapfull HOME FILE FILLER AT     the tablet app: types into FILE (in Documents, beside a
//                                   folder) as "type" does; after AT characters fills the
//                                   disk with FILLER, taps the folder, answers NO, removes
//                                   FILLER; says "tapped"
//   edit  HOME FILE                 the next start: opens the file in the editor, answers
//                                   an offer of kept text with Return's button, types a few
//                                   more characters, lets them be written and quits
//   kept  HOME FILE COUNT           after "type" and "edit": are the first COUNT characters
//                                   of the first session, and every one of the second, on
//                                   disk, in the file or one of its side files?
// A generation is the text "generation K" and lines that follow from K, so that any copy
// can be told whole or not.
#include "app/AppDelegate.h"
#include "app/CommonFunction.h"
#include "app/UnsavedTextNotice.h"
#include "app/hooks/AppHooks.h"
#include "editor/AutoSaveView.h"
#include "editor/QuilmetAlertViews.h"
#include "editor/SideFileRecord.h"
#include "editor/TextEditViewController.h"
#include "editor/TextEditViewControllerHooks.h"
#include "encoding/EncodeObj.h"
#include "library/FolderThumbnails.h"
#include "library/ListViewController.h"
#include "library/ListViewControllerHooks.h"
#include "library/SettingsViewControllerHooks.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "viewer/FileContentsViewerHooks.h"
#include "viewer/TextEditorHandOver.h"
#include "viewer/TextEditorHooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QString header = QStringLiteral("generation ");

QString generation(qint64 number, qint64 bytes)
{
    QString text = header + QString::number(number) + QLatin1Char('\n');
    QString line = QString::fromUtf8("%1 Straße 数据 — the quick brown fox, line %2\r\n");
    qint64 size = text.toUtf8().size();
    for (qint64 index = 0; size < bytes; ++index) {
        const QString next = line.arg(number).arg(index);
        text += next;
        size += next.toUtf8().size();
    }
    return text;
}

// The generation the bytes are, whole, or nothing.
std::optional<qint64> wholeGeneration(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    if (!bytes.startsWith(header.toUtf8()) || end < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 number = QString::fromUtf8(bytes.mid(header.size(), end - header.size())).toLongLong(&ok);
    if (!ok || generation(number, bytes.size()).toUtf8() != bytes)
        return std::nullopt;
    return number;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

EncodeObj utf8()
{
    return EncodeObj::encoding(ns::StringEncoding::UTF8, QStringLiteral("UTF-8"));
}

// A phone showing a list, and the editor pushed onto it as the viewer would.
class Screen {
public:
    explicit Screen(const QString& path)
    {
        ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
        window_.makeKeyAndVisible();
        TextEditViewControllerHooks::install();
        navigation_ = new ui::NavigationController(new ui::ViewController);
        window_.setRootViewController(navigation_);
        TextEditorHooks* hooks = TextEditorHooks::make();
        TextEditorHandOver handOver;
        handOver.filePath = path;
        handOver.file = DecodedFile{QString::fromUtf8(readAll(path)), utf8(), {}, {}};
        hooks->handOver(handOver);
        editor_ = qobject_cast<TextEditViewController*>(hooks->viewController());
        editor_->setTitle(QFileInfo(path).fileName());
        navigation_->pushViewController(editor_, false);
        ns::Scheduler::advance(5);
        ns::MainThread::drain();
    }

    TextEditViewController* editor() const { return editor_; }

    // A change as the user's: the text, then the change handling.
    void change(const QString& text) { change(editor_, text); }
    static void change(TextEditViewController* editor, const QString& text)
    {
        const bool running = editor->autoSaveStart();
        editor->editTextView()->setText(text);
        editor->textViewDidChange(*editor->editTextView());
        if (running)
            editor->autoSaveText();
    }

    bool waitForAutosave() { return ns::MainThread::waitUntil([this] { return !editor_->document().isAutosaving(); }, 600000); }

private:
    ui::Window window_;
    ui::NavigationController* navigation_ = nullptr;
    TextEditViewController* editor_ = nullptr;
};

int run(const QString& path)
{
    Screen screen(path);
    const std::optional<qint64> loaded = wholeGeneration(readAll(path));
    qint64 number = loaded.value_or(0);
    const qint64 bytes = QFileInfo(path).size();
    say(QStringLiteral("ready %1").arg(number));
    for (;;) {
        ++number;
        screen.change(generation(number, bytes));
        say(QStringLiteral("autosave %1").arg(number));
        if (!screen.waitForAutosave())
            return 3;
        if (number % 2 == 0) {
            say(QStringLiteral("save %1").arg(number));
            screen.editor()->save(nullptr);
            if (screen.editor()->document().snapshots().count() != 1)
                return 4;
        }
    }
}

int check(const QString& path)
{
    const std::optional<qint64> document = wholeGeneration(readAll(path));
    const QStringList sides = QFileInfo(path).dir().entryList({QStringLiteral("*.temp")}, QDir::Files);
    int empty = 0;
    int broken = 0;
    for (const QString& side : sides) {
        const QByteArray bytes = readAll(QFileInfo(path).dir().filePath(side));
        if (bytes.isEmpty())
            ++empty;
        else if (!wholeGeneration(bytes))
            ++broken;
    }
    // Anything else beside them was left by a write that did not finish.
    const qsizetype stray = QFileInfo(path).dir().entryList(QDir::Files).size() - sides.size() - 1;
    say(QStringLiteral("document %1 side-files %2 empty %3 broken %4 stray %5")
            .arg(document ? QString::number(*document) : QStringLiteral("BROKEN"))
            .arg(sides.size())
            .arg(empty)
            .arg(broken)
            .arg(stray));
    return document && empty == 0 && broken == 0 && stray == 0 ? 0 : 1;
}

bool alertShows(const QString& message)
{
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        auto* alert = qobject_cast<ui::AlertView*>(panel);
        if (alert && alert->message() == message) {
            alert->dismissWithClickedButtonIndex(0, false);
            return true;
        }
    }
    return false;
}

int report(const char* what, bool passed)
{
    say(QStringLiteral("%1 %2").arg(QString::fromLatin1(what), passed ? QStringLiteral("ok") : QStringLiteral("FAILED")));
    return passed ? 0 : 1;
}

// The disk has room for the document but not for a second copy of it.
int full(const QString& path)
{
    const QByteArray before = readAll(path);
    const QDir folder = QFileInfo(path).dir();
    const QStringList filesBefore = folder.entryList(QDir::Files);
    Screen screen(path);
    TextEditViewController* editor = screen.editor();
    const QString changed = generation(1, before.size());
    screen.change(changed);
    screen.waitForAutosave();
    ns::MainThread::drain();
    const QList<AutoSaveView*> notices = editor->editTextView()->findChildren<AutoSaveView*>();
    const bool told = !notices.isEmpty()
                   && notices.last()->resultLabel()->text()
                          == CommonFunction::localizationStringWithKey(QStringLiteral("AutoSaveFail"));
    int failures = report("autosave tells AutoSaveFail", told);
    failures += report("autosave leaves no side file", folder.entryList({QStringLiteral("*.temp")}, QDir::Files).isEmpty());

    editor->save(nullptr);
    failures += report("save shows Save Failed", alertShows(CommonFunction::localizationStringWithKey(QStringLiteral("Save Failed"))));
    failures += report("save keeps the file", readAll(path) == before);
    failures += report("save keeps the text and the changed state",
                       editor->editTextView()->text() == changed && editor->document().isChanged());

    editor->saveAs(nullptr);
    ns::Scheduler::advance(0.2);
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    if (!dialog)
        return report("save as opens its dialog", false);
    dialog->fileNameTextField()->setText(QStringLiteral("copy"));
    editor->operation(dialog->buttonOk(), dialog->fileNameTextField()->text());
    failures += report("save as shows Save Failed", alertShows(CommonFunction::localizationStringWithKey(QStringLiteral("Save Failed"))));
    failures += report("save as keeps the file and the editor's", readAll(path) == before
                                                                   && editor->document().filePath() == path
                                                                   && editor->document().isChanged());
    failures += report("no file is left behind", folder.entryList(QDir::Files) == filesBefore);
    return failures == 0 ? 0 : 1;
}

// What "type" types: one UTF-16 unit at a time, some of them outside ASCII.
const QString typedCharacters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyz0123456789éß数 ");
constexpr qint64 typedPerSave = 40;

QString typedText(qint64 count)
{
    QString text;
    for (qint64 index = 0; index < count; ++index)
        text += typedCharacters.at(index % typedCharacters.size());
    return text;
}

// How many typed characters the bytes hold after the loaded text; -1 when they are not
// the loaded text and a run of the typed ones.
qint64 typedIn(const QByteArray& bytes, const QString& loaded)
{
    const QString text = QString::fromUtf8(bytes);
    if (!text.startsWith(loaded))
        return -1;
    const qint64 count = text.size() - loaded.size();
    return text.mid(loaded.size()) == typedText(count) ? count : -1;
}

// Types one character every few milliseconds into the editor, as the user's changes,
// under the app's own life cycle, until a signal ends the app; `at` runs once after that
// many characters, between two keys.
int typeUntilQuit(TextEditViewController* editor, qint64 at, const std::function<void()>& step, bool saving)
{
    ui::Application& application = ui::Application::shared();
    const QString loaded = editor->editTextView()->text();
    qint64 count = 0;
    bool busy = false;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        // No key reaches the app once it is quitting.
        if (application.isTerminating() || busy)
            return;
        busy = true;
        ++count;
        Screen::change(editor, loaded + typedText(count));
        say(QStringLiteral("typed %1").arg(count));
        if (saving && count % typedPerSave == 0) {
            editor->save(nullptr);
            say(QStringLiteral("saved %1").arg(count));
        }
        if (count == at && step)
            step();
        busy = false;
    });
    keys.start(5);
    say(QStringLiteral("ready"));
    return QApplication::exec();
}

int type(const QString& path)
{
    AppDelegate delegate;
    ui::Application& application = ui::Application::shared();
    application.setDelegate(&delegate);
    application.handleTerminationSignals();
    Screen screen(path);
    return typeUntilQuit(screen.editor(), 0, {}, true);
}

// The tablet app as main() starts it (its start-up service on this machine), with the
// editor opened on the file through the list: the folders on its way tapped, then the
// file, then Edit.
class TabletApp {
public:
    TabletApp(const QString& home, const QString& path)
    {
        ui::DeviceProfile::setCurrent(ui::DeviceProfile::tablet());
        ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QStringLiteral("127.0.0.1"));
        ui::Application& application = ui::Application::shared();
        application.handleTerminationSignals();
        ListViewControllerHooks::install();
        SettingsViewControllerHooks::install();
        FileContentsViewerHooks::install();
        TextEditViewControllerHooks::install();
        application.setDelegate(&delegate_);
        application.finishLaunching();
        settle();
        const QString documents = QDir(home).filePath(QStringLiteral("Documents"));
        for (const QString& name : QDir(documents).relativeFilePath(path).split(QLatin1Char('/')))
            tap(name);
        ui::NavigationController* pane = this->pane();
        ui::BarButtonItem* edit = pane ? pane->topViewController()->navigationItem()->rightBarButtonItem() : nullptr;
        if (auto* button = edit ? qobject_cast<ui::Button*>(edit->customView()) : nullptr)
            button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        else if (edit)
            edit->trigger();
        settle();
        editor_ = pane ? qobject_cast<TextEditViewController*>(pane->topViewController()) : nullptr;
        if (!editor_)
            std::fprintf(stderr, "no editor: pane %d, edit %d, list %s\n", pane != nullptr, edit != nullptr,
                         list() ? qPrintable(list()->folderPath()) : "none");
    }

    TextEditViewController* editor() const { return editor_; }
    ListViewController* list() const
    {
        return qobject_cast<ListViewController*>(delegate_.navigationController()->topViewController());
    }
    ui::NavigationController* pane() const
    {
        return qobject_cast<ui::NavigationController*>(AppHooks::mainScreen().getCurrentContentsView());
    }
    bool editorShows() const { return editor_ && pane() && pane()->topViewController() == editor_; }

    void tap(const QString& name)
    {
        ListViewController* shown = list();
        for (qsizetype row = 0; shown && row < shown->arrayOfSearch().size(); ++row) {
            if (shown->arrayOfSearch().at(row)->name == name) {
                shown->didSelectRowAtIndexPath(*shown->tableViewCenter(), ui::IndexPath(int(row), 0));
                break;
            }
        }
        settle();
    }
    void tick(const QString& name)
    {
        for (const DirectoryElementPtr& element : list()->arrayOfSearch())
            element->selected = element->name == name;
    }
    // Answers NO to the editor's question, when it shows; says whether it did and whether
    // the editor stayed with all its text.
    void answerNo(const QString& text)
    {
        bool asked = false;
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            if (panel->tag() == TextEditViewController::goingOnAlertTag) {
                panel->pressButtonAtIndex(0);
                asked = true;
            }
        }
        settle();
        say(asked ? QStringLiteral("asked") : QStringLiteral("not asked"));
        say(editorShows() && editor_->editTextView()->text() == text ? QStringLiteral("kept") : QStringLiteral("lost"));
    }

    static void settle()
    {
        ns::Scheduler::advance(5);
        QThreadPool::globalInstance()->waitForDone();
        FolderThumbnails::pool().waitForDone();
        ns::MainThread::drain();
    }

private:
    AppDelegate delegate_;
    QPointer<TextEditViewController> editor_;
};

int renameFolder(const QString& home, const QString& path, qint64 at)
{
    TabletApp app(home, path);
    if (!app.editor())
        return 3;
    const QString folder = QFileInfo(path).dir().dirName();
    return typeUntilQuit(app.editor(), at, [&app, folder] {
        ui::NavigationController* list = AppHooks::fileList().shareListViewController();
        list->popToRootViewControllerAnimated(false);
        TabletApp::settle();
        app.tick(folder);
        app.list()->doReNameFile(folder + QStringLiteral(" renamed"));
        TabletApp::settle();
        app.answerNo(app.editor()->editTextView()->text());
        say(QStringLiteral("renamed %1").arg(app.editor()->filePath()));
    }, false);
}

// Fills the file system of the path until nothing more fits.
void fill(const QString& filler)
{
    QFile file(filler);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(64 * 1024, '\0');
    while (file.write(block) == block.size() && file.flush()) {
    }
    file.write(block.left(512));
    file.flush();
}

int tapFull(const QString& home, const QString& path, const QString& filler, qint64 at)
{
    TabletApp app(home, path);
    if (!app.editor())
        return 3;
    const QString folder = QFileInfo(path).dir().entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
    return typeUntilQuit(app.editor(), at, [&app, folder, filler] {
        fill(filler);
        app.editor()->autoSaveText();
        TabletApp::settle();
        say(QStringLiteral("full"));
        app.tap(folder);
        app.answerNo(app.editor()->editTextView()->text());
        QFile::remove(filler);
        say(QStringLiteral("tapped"));
    }, false);
}

// Every side file the app may have made for the file: its side-file name, and a numbered
// one where that name was no longer the app's. The one that holds the most counts.
int typed(const QString& path, qint64 count)
{
    const QString loaded = QStringLiteral("notes: ");
    const QDir folder = QFileInfo(path).dir();
    const QString base = QFileInfo(path).completeBaseName();
    const QStringList sides =
        folder.entryList({base + QStringLiteral(".temp"), base + QStringLiteral("(*).temp")}, QDir::Files);
    const qint64 inFile = typedIn(readAll(path), loaded);
    qint64 inSide = -1;
    bool sidesWhole = true;
    QString fullest;
    for (const QString& name : sides) {
        const qint64 typedHere = typedIn(readAll(folder.filePath(name)), loaded);
        sidesWhole = sidesWhole && typedHere >= 0;
        if (typedHere > inSide) {
            inSide = typedHere;
            fullest = folder.filePath(name);
        }
    }
    const bool named = !fullest.isEmpty() && UnsavedTextNotice::remembered().contains(fullest);
    // Text only a side file holds must be named for the next start.
    const bool told = inSide <= inFile || named;
    const bool whole = std::max(inFile, inSide) >= count && inFile >= 0 && sidesWhole;
    say(QStringLiteral("typed %1 file %2 side %3 named %4 sides %5")
            .arg(count)
            .arg(inFile)
            .arg(inSide)
            .arg(named ? 1 : 0)
            .arg(sides.size()));
    return whole && told ? 0 : 1;
}

// What "edit" types after the offer, after whatever text the editor then shows.
const QString editedAfter = QStringLiteral("ZYXWV");

ui::AlertView* keptTextOffer()
{
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        auto* alert = qobject_cast<ui::AlertView*>(panel);
        if (alert && alert->tag() == TextEditViewController::keptTextAlertTag)
            return alert;
    }
    return nullptr;
}

int editAgain(const QString& path)
{
    AppDelegate delegate;
    ui::Application& application = ui::Application::shared();
    application.setDelegate(&delegate);
    application.setExitAction([] {});
    Screen screen(path);
    TextEditViewController* editor = screen.editor();
    ns::MainThread::waitUntil([editor] { return !editor->isKeptTextUnanswered() || keptTextOffer(); });
    if (ui::AlertView* offer = keptTextOffer()) {
        say(QStringLiteral("offered"));
        offer->pressButtonAtIndex(offer->defaultButtonIndex());
        ns::Scheduler::advance(1);
        ns::MainThread::drain();
    }
    say(editor->document().isChanged() ? QStringLiteral("taken") : QStringLiteral("left"));
    QString text = editor->editTextView()->text();
    for (const QChar character : editedAfter) {
        text += character;
        screen.change(text);
    }
    if (!screen.waitForAutosave())
        return 3;
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    if (!screen.waitForAutosave())
        return 3;
    application.terminate();
    return 0;
}

// How many of the first session's characters the bytes hold, the second session's
// (when they end it) set apart; -1 when they are neither.
qint64 firstSessionIn(const QByteArray& bytes, const QString& loaded, bool* edited)
{
    QString text = QString::fromUtf8(bytes);
    *edited = text.endsWith(editedAfter);
    if (*edited)
        text.chop(editedAfter.size());
    return typedIn(text.toUtf8(), loaded);
}

int kept(const QString& path, qint64 count)
{
    const QString loaded = QStringLiteral("notes: ");
    const QDir folder = QFileInfo(path).dir();
    QStringList places{path};
    for (const QString& side : folder.entryList({QFileInfo(path).completeBaseName() + QStringLiteral("*.temp")}, QDir::Files))
        places.append(folder.filePath(side));
    qint64 most = -1;
    bool editedSeen = false;
    bool broken = false;
    for (const QString& place : places) {
        bool edited = false;
        const qint64 first = firstSessionIn(readAll(place), loaded, &edited);
        broken = broken || first < 0;
        editedSeen = editedSeen || (edited && first >= 0);
        most = std::max(most, first);
    }
    say(QStringLiteral("typed %1 most %2 second %3 places %4 broken %5")
            .arg(count)
            .arg(most)
            .arg(editedSeen ? 1 : 0)
            .arg(places.size())
            .arg(broken ? 1 : 0));
    return most >= count && editedSeen && !broken ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("make") && arguments.size() == 4) {
        QFile file(arguments.at(2));
        const QByteArray bytes = generation(0, arguments.at(3).toLongLong() * 1024 * 1024).toUtf8();
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
    }
    if (mode == QLatin1String("check") && arguments.size() == 3)
        return check(arguments.at(2));
    if (mode == QLatin1String("typed") && arguments.size() == 5) {
        ns::Container::setHome(arguments.at(2));
        return typed(arguments.at(3), arguments.at(4).toLongLong());
    }
    if ((mode == QLatin1String("rename") && arguments.size() == 5)
        || (mode == QLatin1String("tapfull") && arguments.size() == 6)) {
        ns::Container::setHome(arguments.at(2));
        ui::Appearance::applyLight(application);
        ns::Scheduler::useVirtualTime();
        if (mode == QLatin1String("rename"))
            return renameFolder(arguments.at(2), arguments.at(3), arguments.at(4).toLongLong());
        return tapFull(arguments.at(2), arguments.at(3), arguments.at(4), arguments.at(5).toLongLong());
    }
    if (mode == QLatin1String("kept") && arguments.size() == 5)
        return kept(arguments.at(3), arguments.at(4).toLongLong());
    if (mode == QLatin1String("edit") && arguments.size() == 4) {
        ns::Container::setHome(arguments.at(2));
        ui::Appearance::applyLight(application);
        ns::Scheduler::useVirtualTime();
        return editAgain(arguments.at(3));
    }
    if (mode == QLatin1String("type") && arguments.size() == 4) {
        ns::Container::setHome(arguments.at(2));
        ui::Appearance::applyLight(application);
        ns::Scheduler::useVirtualTime();
        return type(arguments.at(3));
    }
    if ((mode == QLatin1String("run") || mode == QLatin1String("full")) && arguments.size() == 4) {
        ns::Container::setHome(arguments.at(2));
        ui::Appearance::applyLight(application);
        ns::Scheduler::useVirtualTime();
        return mode == QLatin1String("run") ? run(arguments.at(3)) : full(arguments.at(3));
    }
    std::fprintf(stderr, "usage: editor_fault_driver make FILE MB | run HOME FILE | check FILE | full HOME FILE"
                         " | type HOME FILE | typed HOME FILE COUNT | rename HOME FILE AT"
                         " | tapfull HOME FILE FILLER AT | edit HOME FILE | kept HOME FILE COUNT\n");
    return 2;
}
