/*
 * Exercises the editor's rosette menu under a phone and a tablet profile, chosen by the bool
 * parameter. SetUp starts the device, opens a one-line text file and settles. Tests build the
 * rosette with addAURosetteView, tap it through the real window, and find the font or picture
 * panel it opens by its view tag. tapSector turns an angle into a point 50 units from the
 * rosette's local point (75, 75), so the item lying at that angle gets the tap.
 */
#include "DeviceEditorTestSupport.h"

#include "editor/AURosetteView.h"
#include "editor/FontSetView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"

#include <QTest>
#include <QWindow>
#include <QtMath>

namespace {

class RosetteMenu : public DeviceEditorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DeviceEditorTest::SetUp();
        start(GetParam() ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
        open(writeFile(QStringLiteral("notes.txt"), QByteArray("A rosette over the text.\n")), ns::StringEncoding::UTF8);
        settle();
    }

    // A tap at a point of the rosette, through the window.
    void tapRosette(const QPointF& point)
    {
        // Rosette coordinates are converted to window coordinates because QTest delivers the click
        // to the window handle.
        const QPointF inWindow = editor->rosetteView()->convertPointToView(point, nullptr);
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, inWindow.toPoint());
        settle();
    }

    void tapSector(qreal degrees)
    {
        const qreal radians = qDegreesToRadians(degrees);
        // Example: 106 degrees gives about (61.2, 123.1), below the centre and a little to its
        // left, since y grows downward.
        tapRosette(QPointF(75 + 50 * qCos(radians), 75 + 50 * qSin(radians)));
    }

    QPointF textViewTopRight() const
    {
        const QRectF text = editor->editTextView()->frame();
        // The expected centre is 50 in from the text view's width and 50 below its top.
        return QPointF(text.width() - 50, text.top() + 50);
    }

    FontSetView* shownPanel() const
    {
        return qobject_cast<FontSetView*>(editor->view()->viewWithTag(TextEditViewController::fontPanelTag));
    }
};

TEST_P(RosetteMenu, NothingBuildsTheFirstRosetteAndARebuildKeepsItAtTheTextViewsTopRight)
{
    // A refresh before any rosette exists builds none, nor the touch image.
    editor->refreshFontSetViewFrame();
    EXPECT_EQ(editor->rosetteView(), nullptr);
    EXPECT_EQ(editor->touchImageView(), nullptr);

    editor->addAURosetteView();
    // A QPointer becomes null if the old rosette is deleted, which the check after the rebuild
    // allows for.
    const QPointer<AURosetteView> first = editor->rosetteView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->superview(), editor->view());
    EXPECT_EQ(first->delegate(), static_cast<TouchableViewDelegate*>(editor));
    EXPECT_EQ(first->center(), textViewTopRight());
    EXPECT_EQ(first->iconLayers().size(), 2);

    editor->refreshFontSetViewFrame();
    settle();
    ASSERT_NE(editor->rosetteView(), nullptr);
    EXPECT_NE(editor->rosetteView(), first.data()) << "built afresh";
    // The old rosette must be either deleted or detached from every superview.
    EXPECT_TRUE(!first || !first->superview());
    EXPECT_EQ(editor->rosetteView()->center(), textViewTopRight());
}

TEST_P(RosetteMenu, TheItemsOpenTheFontWheelsAndThePictureWheel)
{
    editor->addAURosetteView();
    tapRosette(QPointF(75, 75));
    ASSERT_TRUE(editor->rosetteView()->isOn());
    // Focus leaves the text view before the screenshot is grabbed.
    editor->editTextView()->resignFirstResponder();
    settle();
    grab(QString::fromLatin1(GetParam() ? "rosette-tablet" : "rosette-phone"));

    tapSector(106);
    ASSERT_NE(shownPanel(), nullptr);
    EXPECT_EQ(shownPanel()->type(), FontSetView::FontsOnly);
    const auto expectPlainerPanel = [this] {
        EXPECT_EQ(shownPanel()->stripView()->backgroundColor(), QColor(Qt::red)) << "the rosette's own panel";
        EXPECT_TRUE(shownPanel()->findChildren<ui::Button*>().isEmpty());
    };
    expectPlainerPanel();
    // Closing the font panel first means the next tap opens a fresh panel.
    editor->done_font_theme_set();
    settle();

    tapSector(159);
    ASSERT_NE(shownPanel(), nullptr);
    EXPECT_EQ(shownPanel()->type(), FontSetView::PicturesOnly);
    expectPlainerPanel();
}

// The panel's own done brings a hidden rosette back; without one there is nothing to show.
TEST_P(RosetteMenu, ThePanelsDoneShowsTheRosetteAgain)
{
    // didSelect alone builds no rosette.
    editor->didSelect();
    EXPECT_EQ(editor->rosetteView(), nullptr);
    editor->addAURosetteView();
    editor->rosetteView()->setHidden(true);
    editor->showSetFontView(FontSetView::FontsOnly);
    // The panel's done action is sent with no sender.
    shownPanel()->didClick(nullptr);
    settle();
    EXPECT_FALSE(editor->rosetteView()->isHidden());
    EXPECT_EQ(shownPanel(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, RosetteMenu, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "tablet" : "phone"; });

} // namespace
