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
    // The list reads its folder again, after a file of it was written.
    virtual void reloadFolderContents(ui::ViewController* /*list*/) {}
    // The list marks the row of the file with that name.
    virtual void highlightSpeciaCell(ui::ViewController* /*list*/, const QString& /*fileName*/) {}
};
