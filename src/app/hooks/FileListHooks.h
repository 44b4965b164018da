#pragma once

#include <QString>
#include <QUrl>

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

// What the core asks of the file list. Until the file list registers its own, the
// stand-in gives a bare navigation stack with an empty root controller.
class FileListHooks {
public:
    virtual ~FileListHooks() = default;

    // The file list's one navigation controller, made on first use and stored in the
    // application delegate's `navigationController`.
    virtual ui::NavigationController* shareListViewController();
    virtual bool isListViewController(ui::ViewController* controller);
    // The list's search field gives up the keyboard.
    virtual void resignSearchBar(ui::ViewController* /*list*/) {}
    // Copies the handed-over file into the library root under a free name and shows it.
    virtual void copyFileFromInbox(const QUrl& /*url*/) {}

    // What Home and the tablet's menu column ask of the list's top controller.
    virtual void reloadFolderContents(ui::ViewController* /*list*/) {}
    virtual bool isEditing(ui::ViewController* /*list*/) { return false; }
    // Toggles the list's edit mode, as its Edit button does.
    virtual void edit(ui::ViewController* /*list*/) {}
    virtual void didCancelSearch(ui::ViewController* /*list*/) {}
    virtual void didFinishSearch(ui::ViewController* /*list*/) {}
    // Empties the list's search field and hides its cancel button.
    virtual void clearSearchBar(ui::ViewController* /*list*/) {}
    // The list's Info and Recommend, as with no sender.
    virtual void info(ui::ViewController* /*list*/) {}
    virtual void recommend(ui::ViewController* /*list*/) {}
    // The list marks the row of the file with that name.
    virtual void highlightSpeciaCell(ui::ViewController* /*list*/, const QString& /*fileName*/) {}
};
