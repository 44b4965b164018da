#pragma once

#include "app/hooks/FileListHooks.h"

// The file list as the core reaches it: the shared navigation stack of the library,
// the list test, the search field, the hand-over of incoming files, and what Home and
// the tablet's menu column ask of the list.
class ListViewControllerHooks : public FileListHooks {
public:
    // Registers the file list with the core; before start-up.
    static void install();

    ui::NavigationController* shareListViewController() override;
    bool isListViewController(ui::ViewController* controller) override;
    void resignSearchBar(ui::ViewController* list) override;
    void copyFileFromInbox(const QUrl& url) override;
    void reloadFolderContents(ui::ViewController* list) override;
    void highlightSpeciaCell(ui::ViewController* list, const QString& fileName) override;
    bool isEditing(ui::ViewController* list) override;
    void edit(ui::ViewController* list) override;
    void didCancelSearch(ui::ViewController* list) override;
    void didFinishSearch(ui::ViewController* list) override;
    void clearSearchBar(ui::ViewController* list) override;
    void info(ui::ViewController* list) override;
    void recommend(ui::ViewController* list) override;
};
