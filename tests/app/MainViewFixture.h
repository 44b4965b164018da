#pragma once

#include "AppLaunchFixture.h"

#include "app/MainViewController.h"
#include "support/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace ui {
class View;
class ViewController;
} // namespace ui

// The tablet app launched on a 1024 x 768 landscape screen with its real main screen, a
// recorder in place of the desktop, a bare file list that writes down what it is asked,
// a background-picture bar that counts its showings and a launcher that starts only the app types it is told are there. Preferences, settings and the Caches picture the tests change are put
// back afterwards.
class MainViewTest : public ::testing::Test {
public:
    struct Launcher {
        QList<int> installed;  // the app types that launch
        QList<int> asked;      // every type asked for, in order
    };

    // What the menus ask of the file list and the screens behind them: the calls on the
    // list's controllers, written down with "on root" when made on the stack's root.
    struct FileList {
        QStringList calls;
        QPointer<ui::ViewController> settings;  // the settings screen made last
    };

    // The background-picture bar as the main screen asks for it.
    struct ThemeBar {
        ui::ViewController* mainScreen = nullptr;
        QStringList pictureNames;
        int shown = 0;
    };

    // The Caches file of the background picture chosen last.
    static QString themePicturePath();

protected:
    MainViewTest();
    ~MainViewTest() override;

    MainViewController& launch();
    MainViewController& mainScreen();
    ui::Window& window();

    // A click at the centre of the view, through the window, as a person taps.
    void tap(ui::View* view);
    // The window as a picture, kept under the build folder for a look.
    QImage screenshot(const QString& name);

    static void setHideRightMenu(const QVariant& value);
    // Changes a setting for this test.
    void setSetting(const char* key, const QJsonValue& value);

    AppLaunchFixture app;
    DesktopRecorder desktop;
    std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>();
    std::shared_ptr<FileList> fileList = std::make_shared<FileList>();
    std::shared_ptr<ThemeBar> themeBar = std::make_shared<ThemeBar>();

private:
    QList<QByteArray> changedSettings_;
};
