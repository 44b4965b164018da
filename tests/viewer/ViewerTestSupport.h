#pragma once

#include "app/AppDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "viewer/FileContentsViewController_New.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>

// The app started for real on a phone or a tablet (offscreen) with the file list and
// the viewer registered, over a library made afresh in the Documents folder. A file is
// opened as the file list opens it: pushed onto the list's stack on a phone, wrapped in
// a navigation controller in the contents pane on a tablet.
class ViewerScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void start(const ui::DeviceProfile& profile);
    bool isPhone() const;
    // Writes the file into the library root.
    static QString writeFile(const QString& name, const QByteArray& bytes);
    // Opens the library file and lets every delay and animation run out.
    FileContentsViewController_New* open(const QString& name);
    // Opens the entry as the file list hands it over.
    FileContentsViewController_New* open(const DirectoryElementPtr& element);
    FileContentsViewController_New* openFile(const QString& name, const QByteArray& bytes);
    ui::NavigationController* viewerNavigation() const;
    ui::ViewController* presented() const;
    // The alert showing on top, or nullptr.
    static ui::AlertView* topAlert();
    static QStringList alertMessages();
    static void settle();
    QString grab(const QString& name) const;

    std::unique_ptr<AppDelegate> delegate;
    QPointer<FileContentsViewController_New> viewer;
};
