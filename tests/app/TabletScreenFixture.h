#pragma once

#include "app/hooks/AppHooks.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "support/ScreenTestSupport.h"

#include <QPointer>
#include <QStringList>

// A main screen with the columns the screen switching moves: the menu column, the
// centre column, the two column shadows and the background picture.
class FakeMainScreen : public ui::ViewController {
    Q_OBJECT
public:
    ui::View* viewForCenterList = nullptr;
    ui::View* leftShadow = nullptr;
    ui::View* rightShadow = nullptr;
    ui::ImageView* background = nullptr;

protected:
    void loadView() override;
};

// The file list as the screen switching sees it: a real navigation stack whose calls on
// its top controller are written down.
struct FileListRecord {
    QPointer<ui::NavigationController> navigation;
    QStringList calls;
    bool editing = false;
    QList<ui::ViewController*> infoScreens;
};

// A tablet (unless the test shows a phone) whose window shows the fake main screen, with
// the file list's stack and the Biz layer's state fresh for each test.
class TabletScreenFixture : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A contents controller: a navigation controller around a titled page.
    static ui::NavigationController* makeContents(const QString& title);

    FakeMainScreen* mainScreen() { return mainScreen_; }
    ui::NavigationController* fileList() { return list.navigation; }

    FileListRecord list;

private:
    QObject listOwner_;  // outlives the windows a test shows
    QPointer<FakeMainScreen> mainScreen_;
};
