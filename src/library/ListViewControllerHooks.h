#pragma once

#include "app/hooks/FileListHooks.h"

// The file list as the core reaches it: the shared navigation stack of the library,
// the list test, the search field's keyboard and the hand-over of incoming files.
class ListViewControllerHooks : public FileListHooks {
public:
    // Registers the file list with the core; before start-up.
    static void install();

    ui::NavigationController* shareListViewController() override;
    bool isListViewController(ui::ViewController* controller) override;
    void resignSearchBar(ui::ViewController* list) override;
    void copyFileFromInbox(const QUrl& url) override;
};
