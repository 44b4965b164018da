#pragma once

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <memory>

// A test with the app's window on screen (offscreen), for a phone unless the test sets
// a tablet first. Panels left showing and queued test answers are cleared afterwards,
// and the app starts afresh.
class ScreenTest : public ::testing::Test {
protected:
    void showWindow(const ui::DeviceProfile& profile)
    {
        ui::DeviceProfile::setCurrent(profile);
        window_ = std::make_unique<ui::Window>();
        window_->makeKeyAndVisible();
    }

    void SetUp() override { showWindow(ui::DeviceProfile::phone()); }

    void TearDown() override
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            panel->dismissWithClickedButtonIndex(0, false);
        ui::ModalPanel::clearTestAnswers();
        ns::MainThread::drain();
        ui::Application::shared().reset();
        window_.reset();
        ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    }

    ui::Window& window() { return *window_; }

    // Lets every animation end.
    static void settle() { ns::Scheduler::advance(5); }

    // The window as a picture under the build folder; answers its path.
    QString grab(const QString& name)
    {
        const QString path = picturePath(name);
        window_->grab().save(path);
        return path;
    }

    // The same, answering the picture itself: runs sharing a build folder may overwrite
    // each other's files, so a test that checks pixels never reads them back.
    QImage grabPicture(const QString& name)
    {
        const QImage picture = window_->grab().toImage();
        picture.save(picturePath(name));
        return picture;
    }

private:
    static QString picturePath(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name + QStringLiteral(".png");
    }

    std::unique_ptr<ui::Window> window_;
};
