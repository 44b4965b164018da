#pragma once

#include "LibraryAppFixture.h"

#include <QPointer>
#include <QString>

class TextEditViewController;

namespace ui {
class NavigationController;
}

// The app as main() starts it with the real viewer, editor and settings, on the fixture
// library: a file of the root list opened, its viewer's Edit tapped and text typed, as a
// user does. The exit the app asks for is recorded instead of taken.
class EditingAppFixture : public LibraryAppFixture {
protected:
    void start(const ui::DeviceProfile& device);
    void TearDown() override;

    bool onPhone() const;
    // Where the viewer and the editor show: the list's stack on a phone, the contents
    // pane's on a tablet.
    ui::NavigationController* contentsNavigation() const;
    // The root list's file opened in the viewer and handed to the editor.
    TextEditViewController* edit(const QString& name);
    TextEditViewController* editor() const { return editor_; }
    // Typed at the end of the editor's text, one key a character.
    void typeInEditor(const QString& text);
    // The editor's Back (a phone) or Close (a tablet), clicked.
    void clickLeave();
    // The editor's tool-bar item of the tag, clicked where it is (the keyboard may cover it).
    void clickEditorToolBarItem(qint64 tag);
    // Lets the editor's side-file write on its worker end, and what it reports arrive.
    void settleWrites();
    // A key pressed as on the real keyboard: to the widget that has the focus, else the window.
    void press(Qt::Key key) const;

    bool exited = false;

private:
    QPointer<TextEditViewController> editor_;
};
