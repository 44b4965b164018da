/*
 * Drives the app through its real screens for editing tests. start installs the viewer, editor and
 * settings hooks before launch and turns the app's exit into a flag. edit opens a file, taps its
 * viewer's Edit and keeps the editor that opens. The typing, leaving, tool-bar and write helpers
 * act on that editor, so edit must have succeeded before they are called.
 */
#include "EditingAppFixture.h"

#include "app/hooks/AppHooks.h"
#include "editor/TextEditViewController.h"
#include "editor/TextEditViewControllerHooks.h"
#include "kit/ORVAToolBar.h"
#include "kit/ORVAToolBarItem.h"
#include "library/SettingsViewControllerHooks.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "viewer/FileContentsViewController_New.h"
#include "viewer/TextEditorHooks.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

void EditingAppFixture::start(const ui::DeviceProfile& device)
{
    installViewer();
    TextEditViewControllerHooks::install();
    SettingsViewControllerHooks::install();
    launch(device);
    ui::Application::shared().setExitAction([this] { exited = true; });
}

void EditingAppFixture::TearDown()
{
    LibraryAppFixture::TearDown();
    // Registers an empty maker after the base tear-down, so no maker from this test reaches the
    // next.
    TextEditorHooks::registerMaker({});
}

bool EditingAppFixture::onPhone() const
{
    return ui::DeviceProfile::current().isPhone();
}

ui::NavigationController* EditingAppFixture::contentsNavigation() const
{
    if (onPhone())
        return delegate->navigationController();
    return qobject_cast<ui::NavigationController*>(AppHooks::mainScreen().getCurrentContentsView());
}

TextEditViewController* EditingAppFixture::edit(const QString& name)
{
    open(name);
    ui::NavigationController* navigation = contentsNavigation();
    auto* viewer = navigation ? qobject_cast<FileContentsViewController_New*>(navigation->topViewController()) : nullptr;
    if (!viewer) {
        ADD_FAILURE() << "no viewer shows " << name.toStdString();
        return nullptr;
    }
    ui::BarButtonItem* edit = viewer->navigationItem()->rightBarButtonItem();
    if (!edit) {
        ADD_FAILURE() << "the viewer offers no Edit";
        return nullptr;
    }
    // Edit may be a custom button, which is clicked as a user would click it; otherwise the bar
    // item's own trigger runs.
    if (auto* button = qobject_cast<ui::Button*>(edit->customView()))
        click(button);
    else
        edit->trigger();
    // The viewer hands over to the editor after handOverDelay on the scheduler's clock, so the
    // clock is advanced by that much before the top controller is read.
    ns::Scheduler::advance(FileContentsViewController_New::handOverDelay);
    settle();
    editor_ = qobject_cast<TextEditViewController*>(contentsNavigation()->topViewController());
    EXPECT_NE(editor_, nullptr) << "Edit opened no editor";
    return editor_;
}

void EditingAppFixture::typeInEditor(const QString& text)
{
    ui::TextView* textView = editor_->editTextView();
    // An empty range at the text's length puts the caret at the end, so each key appends.
    textView->setSelectedRange({textView->text().size(), 0});
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, textView->textWidget(), Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void EditingAppFixture::clickLeave()
{
    ui::BarButtonItem* item = editor_->navigationItem()->leftBarButtonItem();
    ASSERT_NE(item, nullptr);
    click(item->customView());
    settle();
}

void EditingAppFixture::clickEditorToolBarItem(qint64 tag)
{
    auto* item = qobject_cast<ORVAToolBarItem*>(editor_->orvaToolBar()->viewWithTag(tag));
    ASSERT_NE(item, nullptr);
    ui::Button* button = item->buttonClickable();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
}

void EditingAppFixture::settleWrites()
{
    // editor_ is a QPointer, so a closed editor reads as null and ends the wait instead of being
    // used.
    ns::MainThread::waitUntil([this] { return !editor_ || !editor_->isAutoSaveWriting(); });
    settle();
}

void EditingAppFixture::press(Qt::Key key) const
{
    QWidget* target = QApplication::focusWidget();
    // Keys go to the focused widget only if it belongs to the app's window; a focus elsewhere, or
    // no focus at all, sends them to the window.
    if (!target || target->window() != delegate->window())
        target = delegate->window();
    QTest::keyClick(target, key);
}
