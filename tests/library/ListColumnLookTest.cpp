#include "LibraryAppFixture.h"

#include "app/MainViewBiz.h"
#include "kit/ORVAToolBarItem.h"

#include <QImage>

namespace {

QRectF inWindow(ui::View* view)
{
    return view->convertRectToView(view->bounds(), nullptr);
}

// The tablet's list column with a text file open in the contents pane beside it.
class TabletColumn : public LibraryAppFixture {
protected:
    void SetUp() override
    {
        installViewer();
        launch(ui::DeviceProfile::tablet());
        open(QStringLiteral("notes.txt"));
    }

    // The tool bar at the foot of the contents pane.
    ORVAToolBar* paneBar() const
    {
        ui::View* pane = MainViewBiz::shareMainViewController()->view();
        for (ORVAToolBar* bar : pane->findChildren<ORVAToolBar*>()) {
            if (!bar->isDescendantOfView(rootList()->view()) && !bar->isHidden())
                return bar;
        }
        return nullptr;
    }
};

// The column's bar ends at the screen's foot, as the pane's does: no strip of the
// list's background below it, in either mode.
TEST_F(TabletColumn, TheColumnsBarsMeetTheScreensFootBesideThePanesBar)
{
    ORVAToolBar* pane = paneBar();
    ASSERT_NE(pane, nullptr) << "a viewer shows in the pane";
    EXPECT_DOUBLE_EQ(inWindow(pane).bottom(), ui::DeviceProfile::current().bounds().bottom());
    const QRectF mainBar = inWindow(rootList()->orvaToolBar());
    EXPECT_DOUBLE_EQ(mainBar.top(), inWindow(pane).top());
    EXPECT_DOUBLE_EQ(mainBar.bottom(), inWindow(pane).bottom());

    const QImage picture = grab(QStringLiteral("tablet-column-bar"));
    const int column = int(inWindow(rootList()->view()).left());
    for (int y = picture.height() - 3; y < picture.height(); ++y) {
        for (int x = column + 2; x < column + 318; x += 4)
            ASSERT_LT(picture.pixelColor(x, y).lightness(), 100) << "a light pixel at " << x << "," << y;
    }

    rootList()->edit();
    settle();
    const QRectF editBar = inWindow(rootList()->editToolBar());
    EXPECT_DOUBLE_EQ(editBar.top(), mainBar.top());
    EXPECT_DOUBLE_EQ(editBar.bottom(), mainBar.bottom());
}

class EditBarCaptions : public LibraryAppFixture, public ::testing::WithParamInterface<ui::DeviceProfile> {};

// Every caption of the edit bar shows whole, and the items still fill the bar.
TEST_P(EditBarCaptions, EveryTitleFitsItsItem)
{
    launch(GetParam());
    rootList()->edit();
    settle();
    ORVAToolBar* bar = rootList()->editToolBar();
    QStringList shown;
    qreal right = 0;
    for (ui::View* subview : bar->subviews()) {
        auto* item = qobject_cast<ORVAToolBarItem*>(subview);
        if (!item)
            continue;
        shown.append(item->labelBottomTitle()->displayedText());
        EXPECT_LE(item->labelBottomTitle()->sizeThatFits({}).width(), item->labelBottomTitle()->frame().width())
            << item->labelBottomTitle()->text().toStdString();
        EXPECT_DOUBLE_EQ(item->frame().left(), right) << "the items sit side by side";
        right = item->frame().right();
    }
    EXPECT_DOUBLE_EQ(right, bar->frame().width());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Add Folder"), QStringLiteral("Rename"), QStringLiteral("Sort"),
                                  QStringLiteral("Move"), QStringLiteral("Zip"), QStringLiteral("Delete")}));
    grab(QStringLiteral("edit-bar-") + GetParam().name());
}

INSTANTIATE_TEST_SUITE_P(Devices, EditBarCaptions, LibraryAppFixture::bothDevices(), LibraryAppFixture::deviceName);

} // namespace
