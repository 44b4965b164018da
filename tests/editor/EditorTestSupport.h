#pragma once

#include "app/hooks/MainScreenHooks.h"
#include "editor/TextEditViewController.h"
#include "encoding/DecodedFile.h"
#include "encoding/EncodeObj.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/NavigationController.h"
#include "support/QtPrinters.h"
#include "support/ScreenTestSupport.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace ui {
class AlertView;
class View;
} // namespace ui

// A tap in the middle of the view, as a mouse click.
void tap(ui::View* view);

// The main screen the core reaches, fixed for a tablet's test.
class FixedMainScreen : public MainScreenHooks {
public:
    explicit FixedMainScreen(ui::ViewController* mainScreen) : mainScreen_(mainScreen) {}
    ui::ViewController* shareMainViewController() override { return mainScreen_; }

private:
    QPointer<ui::ViewController> mainScreen_;
};

// What the editor asked of the file list, the review request and the start-up service.
struct EditorCalls {
    QStringList reloads;     // the list's object name, once per reload
    QStringList highlights;  // the highlighted file names
    int reviewAsks = 0;
    int reviewCounts = 0;
    int reviewActions = 0;
};

// A phone (or, when the test says so, a tablet's main screen with its contents pane)
// showing the file list, the viewer pushed onto it and then the editor the viewer hands
// a file to, as it would: the file is detected and decoded
// through the encoding layer, or read in the encoding given. The file list, the review
// request and the start-up service are recorders. Files live in a folder of the library.
class EditorTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool onTablet() const { return false; }

    QString folder() const { return folder_.path(); }
    QString pathOf(const QString& name) const;
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);
    static EncodeObj encodeObjOf(ns::StringEncoding::Number encoding);
    static QByteArray encoded(const QString& text, ns::StringEncoding::Number encoding);

    // Opens the file as the viewer's Edit does. Without an encoding the layer detects it.
    TextEditViewController* open(const QString& path, std::optional<EncodeObj> encoding = std::nullopt);
    // Hands over text and encoding as they are, for a path that need not exist.
    TextEditViewController* openText(const QString& path, const QString& text, const std::optional<EncodeObj>& encoding);
    // With what the viewer hands over beyond the text: the bytes read and the dropped tail.
    TextEditViewController* openDecoded(const QString& path, const DecodedFile& file);

    // Typing into the text view, one key per character (grapheme), as the real keyboard does.
    void type(const QString& text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void placeCaret(qsizetype position);
    void tapToolBarItem(qint64 tag);
    void tapAccessoryKey(qint64 tag);
    void undo();
    void redo();

    // Lets queued work and the autosave writes end.
    void settleWrites();
    // The editor goes as in a crash: nothing discards its side file.
    void dropEditor();
    // The offer of the text an earlier editor kept, showing now (or nullptr), and its answer.
    static ui::AlertView* keptTextOffer();
    void answerKeptTextOffer(qint64 buttonIndex);
    // The names of the side files in the folder.
    QStringList sideFilesOnDisk() const;
    // The showing alert with the message, or nullptr.
    static ui::AlertView* showingAlert(const QString& message);
    static ui::AlertView* showingAlertTagged(qint64 tag);
    // The Save As dialog, once opened, answered with the name and OK.
    void answerSaveAs(const QString& name);
    static QString localized(const char* key);

    TextEditViewController* editor() const { return editor_; }
    ui::NavigationController* navigation() const { return navigation_; }
    ui::ViewController* list() const { return list_; }
    ui::ViewController* viewer() const { return viewer_; }
    EditorCalls& calls() { return calls_; }

private:
    TextEditViewController* show(TextEditViewController* editor, const QString& path);

    // Inside the library, where every editor's file is.
    QTemporaryDir folder_{ns::Container::documentsPath() + QStringLiteral("/editorXXXXXX")};
    EditorCalls calls_;
    QPointer<ui::NavigationController> navigation_;
    QPointer<ui::ViewController> list_;
    QPointer<ui::ViewController> viewer_;
    QPointer<TextEditViewController> editor_;
};
