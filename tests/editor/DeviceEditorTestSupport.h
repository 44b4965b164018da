#pragma once

#include "editor/TextEditViewController.h"
#include "encoding/DecodedFile.h"
#include "encoding/EncodeObj.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/NavigationController.h"
#include "support/ScreenTestSupport.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace ui {
class Button;
}

// The editor on either device as the viewer hands a file over to it after decoding it
// (so that it offers Encodings): on a phone pushed over a viewer in the screen's
// navigation controller, on a tablet in the contents pane of the main screen. The
// editor's preferences are cleared afterwards.
class DeviceEditorTest : public ScreenTest {
protected:
    void TearDown() override;

    void start(const ui::DeviceProfile& profile);
    bool isPhone() const;
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    static EncodeObj encodeObjOf(ns::StringEncoding::Number encoding);
    // The file decoded in the encoding, handed over and shown.
    TextEditViewController* open(const QString& path, ns::StringEncoding::Number encoding);
    // The text and encoding handed over as they are.
    TextEditViewController* openText(const QString& path, const QString& text, const std::optional<EncodeObj>& encoding);

    // The title view's button that shows the picture.
    ui::Button* titleButton(const QString& picture) const;
    void tapToolBarItem(qint64 tag);
    // The tool bar's item of that caption (Export and Statistics carry no tag).
    void tapToolBarItemTitled(const QString& caption);
    // Lets the reload's thread and an autosave's write end and their answers arrive (a
    // write left running would read the home of the next case).
    void settleReload();

    QPointer<TextEditViewController> editor;
    QPointer<ui::NavigationController> navigation;

private:
    TextEditViewController* show(const QString& path, const DecodedFile& file);

    QTemporaryDir folder_{ns::Container::documentsPath() + QStringLiteral("/editorXXXXXX")};
    QPointer<ui::ViewController> mainScreen_;
};

void tapView(ui::View* view);

// The tablet's main screen in the window, with an empty contents pane shown in it.
ui::NavigationController* showTabletPane(ui::Window& window, QPointer<ui::ViewController>& mainScreen);
