/*
 * Checks, on phone and tablet, that the list's pull-to-refresh header shows the right state text
 * through a pull, a release and a finished refresh, and that each text is drawn inside the list's
 * column. The fixture shows the root list for the case's profile. pullTo() sets the table offset
 * and calls the list's scroll callback directly, and release() ends the drag without deceleration.
 * expectShown() checks the label text, places the text's rectangle in window coordinates and
 * counts dark pixels there in a grab of the window.
 */
#include "ListTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Label.h"

#include <QImage>

namespace {

struct PullHeaderCase {
    const char* device;
    ui::DeviceProfile (*profile)();
};

// Assumes the text is centred in the label: the fitted size is capped at the bounds and centred on
// them. For example, a 200x20 label whose text fits 120x16 gives the rectangle (40, 2, 120, 16).
QRectF centredTextRect(const ui::Label& label)
{
    const QSizeF text = label.sizeThatFits(label.bounds().size()).boundedTo(label.bounds().size());
    const QRectF bounds = label.bounds();
    return QRectF(bounds.center() - QPointF(text.width() / 2, text.height() / 2), text);
}

// The pull header as the list's own column shows it, on each device.
class PullHeader : public ListScreenTest, public ::testing::WithParamInterface<PullHeaderCase> {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        showRoot(GetParam().profile());
    }
    void pullTo(qreal offset)
    {
        table()->setContentOffset(QPointF(0, offset));
        list()->scrollViewDidScroll(*table());
    }
    void release() { list()->scrollViewDidEndDragging(*table(), false); }
    StateView* header() const { return table()->headerView(); }

    // The label's text lies inside what the list's view shows, and dark text is drawn
    // there on the header's light grey.
    void expectShown(ui::Label* label, const QString& text)
    {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(label->text(), text);
        const QRectF listArea = list()->view()->convertRectToView(list()->view()->bounds(), nullptr);
        const QRectF textArea = label->convertRectToView(centredTextRect(*label), nullptr);
        EXPECT_FALSE(textArea.isEmpty());
        // The text rectangle must lie wholly inside the list view's rectangle, both in window
        // coordinates.
        EXPECT_TRUE(listArea.contains(textArea)) << "the text is outside the list's column";
        const QImage picture = window->grab().toImage();
        int dark = 0;
        // A pixel counts as dark when its grey value is under 128. More than 20 such pixels mean
        // glyphs were drawn, not just the background.
        for (int y = int(textArea.top()); y < int(textArea.bottom()); ++y) {
            for (int x = int(textArea.left()); x < int(textArea.right()); ++x)
                dark += qGray(picture.pixel(x, y)) < 128;
        }
        EXPECT_GT(dark, 20) << "no text drawn where the label stands";
    }
};

TEST_P(PullHeader, ShowsItsStateTextAndTheUpdateLineInTheColumn)
{
    // A 60-point pull shows the release text. After the refresh, a 40-point pull shows the
    // pull-down text.
    pullTo(-60);
    settle();
    expectShown(header()->stateLabel(), QStringLiteral("Release to refresh"));
    grab(QStringLiteral("pull-header-") + QString::fromLatin1(GetParam().device));
    release();
    settle();
    expectShown(header()->stateLabel(), QStringLiteral("Refreshing..."));
    // Moves the scheduler on 2 seconds and waits for the workers, so the refresh completes and the
    // time label is filled in.
    ns::Scheduler::advance(2);
    waitForWorkers();
    pullTo(-40);
    settle();
    expectShown(header()->stateLabel(), QStringLiteral("Pull down to refresh"));
    EXPECT_TRUE(header()->timeLabel()->text().startsWith(QStringLiteral("Last update: ")));
    // The time label's own text is checked for placement and drawing too.
    expectShown(header()->timeLabel(), header()->timeLabel()->text());
}

INSTANTIATE_TEST_SUITE_P(Devices, PullHeader,
                         ::testing::Values(PullHeaderCase{"phone", &ui::DeviceProfile::phone},
                                           PullHeaderCase{"tablet", &ui::DeviceProfile::tablet}),
                         [](const auto& info) { return std::string(info.param.device); });

} // namespace
