/*
 * Tests editor pieces one at a time. The text view's frame is checked for each device profile,
 * orientation, bar and full-screen flag. The operation dialog is driven with the fixture as its
 * delegate, which writes down each (tag, text) report. The auto-save notice's layout is checked,
 * and so are TextViewSavePoint snapshots held in memory and on disk. DeviceProfile::setCurrent is
 * global, so every frame case puts the phone profile back afterwards.
 */
#include "EditorTestSupport.h"

#include "app/FileManage.h"
#include "editor/AutoSaveView.h"
#include "editor/OrvaTextEditView.h"
#include "editor/QuilmetAlertViews.h"
#include "editor/TextViewSavePoint.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/DeviceProfile.h"

#include <QDir>
#include <QFile>

namespace {

using Orientation = ui::DeviceProfile::Orientation;

// One frame case: the device, the orientation and flags handed to the view, and the frame expected
// back.
struct FrameCase {
    const char* label;
    bool tablet;
    Orientation orientation;
    bool fullScreen;        // the text view's own flag: no bars
    bool fullScreenForPad;  // the pane covers the whole width
    bool hasToolBar;
    // The expected frame of the text view after both configure calls.
    QRectF frame;
};

// Lets gtest print a case by its label in failure messages.
void PrintTo(const FrameCase& frame, std::ostream* out)
{
    *out << frame.label;
}

class TextViewFrame : public ::testing::TestWithParam<FrameCase> {
protected:
    // Later tests expect the phone profile, so each case restores it whatever it set.
    void TearDown() override { ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone()); }
};

TEST_P(TextViewFrame, FollowsTheDeviceTheBarsAndFullScreen)
{
    const FrameCase& frame = GetParam();
    ui::DeviceProfile::setCurrent(frame.tablet ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
    OrvaTextEditView view;
    // The pane flag is set before the configure calls. The cases show it decides a landscape
    // tablet's width: 640 beside the columns, 1024 across the pane.
    view.setIsFullScreenForiPad(frame.fullScreenForPad);
    view.configureViewHasStatusBar(true, true, frame.hasToolBar, frame.fullScreen, qint64(frame.orientation));
    view.configureViewContents(qint64(frame.orientation));
    EXPECT_EQ(view.frame(), frame.frame);
}

// Worked numbers: the phone's text is 554 high with the tool bar and 603 without it (554 + 49).
// Without bars it starts at 44 and is 623 high. A tablet with bars has 655, without them 704 (655
// + 49). The portrait tablet keeps 1024 wide whatever the pane flag says. Each case is named by
// its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextViewFrame,
    ::testing::Values(
        FrameCase{"TabletBesideTheColumns", true, Orientation::LandscapeLeft, false, false, true, QRectF(0, 44, 640, 655)},
        FrameCase{"TabletPaneFullWidth", true, Orientation::LandscapeRight, false, true, true, QRectF(0, 44, 1024, 655)},
        FrameCase{"TabletWithoutBars", true, Orientation::LandscapeLeft, true, true, true, QRectF(0, 44, 1024, 704)},
        FrameCase{"TabletPortrait", true, Orientation::Portrait, false, false, true, QRectF(0, 44, 1024, 655)},
        FrameCase{"PhonePortrait", false, Orientation::Portrait, false, false, true, QRectF(0, 64, 375, 554)},
        FrameCase{"PhoneWithoutToolBar", false, Orientation::Portrait, false, false, false, QRectF(0, 64, 375, 603)},
        FrameCase{"PhoneLandscape", false, Orientation::LandscapeLeft, false, false, true, QRectF(0, 52, 375, 566)},
        FrameCase{"PhoneWithoutBars", false, Orientation::Portrait, true, false, true, QRectF(0, 44, 375, 623)}),
    [](const auto& info) { return std::string(info.param.label); });

// The dialog on its own, serving a plain controller titled as a file.
class OperationDialog : public ScreenTest, public QuilmetAlertViewDelegate {
protected:
    // The plain controller whose title the dialog reads for the Save As file name.
    ui::ViewController served;
    // Each report's sender tag and field text, in the order the buttons were tapped.
    QList<QPair<qint64, QString>> reports;

    // The delegate callback: every button of the dialog reports here.
    void operation(ui::Control* sender, const QString& text) override { reports.append({sender->tag(), text}); }

    QuilmetAlertViews* make(qint64 type, const QString& title)
    {
        served.setTitle(title);
        // 11 and 22 become the OK and Cancel tags; the test with two dialogs shows OK reporting 11
        // and Cancel 22.
        QuilmetAlertViews* dialog = QuilmetAlertViews::configureOperationView(11, 22, QStringLiteral("Title"),
                                                                              QStringLiteral("Content"), type, &served);
        dialog->setDelegate(this);
        // The dialog's view goes into the window so its buttons can be tapped.
        window().addSubview(dialog->view());
        return dialog;
    }
};

TEST_F(OperationDialog, SaveAsOffersTheTitleWithoutItsLastPart)
{
    // Only the part after the last dot is dropped: "my.notes.txt" gives "my.notes". A name with no
    // dot, such as "README", is offered whole.
    EXPECT_EQ(make(QuilmetAlertViews::saveAsType, QStringLiteral("my.notes.txt"))->fileNameTextField()->text(),
              QStringLiteral("my.notes"));
    EXPECT_EQ(make(QuilmetAlertViews::saveAsType, QStringLiteral("README"))->fileNameTextField()->text(),
              QStringLiteral("README"));
}

TEST_F(OperationDialog, EveryButtonReportsThroughTheLastDialogWithTheFieldsText)
{
    QuilmetAlertViews* first = make(QuilmetAlertViews::saveAsType, QStringLiteral("a.txt"));
    QPointer<ui::Button> oldOk = first->buttonOk();
    // Making a second dialog replaces the first as the current one, and the field text it reports
    // comes from "b.txt".
    QuilmetAlertViews* second = make(QuilmetAlertViews::saveAsType, QStringLiteral("b.txt"));
    EXPECT_EQ(QuilmetAlertViews::currentOperationDialog(), second);
    EXPECT_EQ(second->view()->tag(), QuilmetAlertViews::viewTag);
    tap(second->buttonOk());
    tap(second->buttonCancel());
    // Both buttons report the field's "b", OK with 11 and Cancel with 22.
    EXPECT_EQ(reports, (QList<QPair<qint64, QString>>{{11, QStringLiteral("b")}, {22, QStringLiteral("b")}}));
}

TEST_F(OperationDialog, ExportHasItsOwnFixedTags)
{
    // The export dialog ignores the 11 and 22 given to make and uses its own fixed tags. It shows
    // the export panel, and the Save As panel is never attached.
    QuilmetAlertViews* dialog = make(QuilmetAlertViews::exportType, QStringLiteral("a.txt"));
    EXPECT_EQ(dialog->labelTitle_export()->text(), QStringLiteral("Title"));
    EXPECT_EQ(dialog->viewForExport2()->superview(), dialog->view());
    EXPECT_EQ(dialog->viewForSaveAs()->superview(), nullptr);
    tap(dialog->buttonExport2PDF());
    tap(dialog->buttonExport2JPG());
    tap(dialog->buttonCancel_export());
    EXPECT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.at(0).first, QuilmetAlertViews::exportToPdfTag);
    EXPECT_EQ(reports.at(1).first, QuilmetAlertViews::exportToJpgTag);
    EXPECT_EQ(reports.at(2).first, QuilmetAlertViews::exportCancelTag) << "whatever cancel tag was given";
}

TEST_F(OperationDialog, AnyOtherTypeAsksYesOrNo)
{
    // A type that is neither Save As nor export gets YES/NO buttons, and the main label shows the
    // content string instead of the title.
    QuilmetAlertViews* dialog = make(42, QStringLiteral("a.txt"));
    EXPECT_EQ(dialog->buttonOk()->titleForState(ui::Control::Normal), QStringLiteral("YES"));
    EXPECT_EQ(dialog->buttonCancel()->titleForState(ui::Control::Normal), QStringLiteral("NO"));
    EXPECT_EQ(dialog->labelTitle()->text(), QStringLiteral("Content"));
}

TEST(AutoSaveNotice, KeepsAThirdOfItsHeightFreeAboveTheText)
{
    // Worked numbers: at height 45 the label starts at 15 and is 30 high; at height 90 it starts
    // at 30 and is 60 high. The background starts at (0,0) although the notice's own frame starts
    // at y -45.
    for (const QSizeF size : {QSizeF(200, 45), QSizeF(400, 90)}) {
        AutoSaveView notice(QRectF(QPointF(0, -45), size));
        notice.loadText(QStringLiteral("saved"));
        EXPECT_EQ(notice.resultLabel()->frame(), QRectF(0, size.height() / 3, size.width(), 2 * size.height() / 3));
        EXPECT_EQ(notice.backgroundView()->frame(), QRectF(QPointF(0, 0), size));
        EXPECT_EQ(notice.resultLabel()->text(), QStringLiteral("saved"));
        EXPECT_EQ(notice.cornerRadius(), 6);
    }
}

TEST(TextViewSavePointTest, ASnapshotOnDiskHoldsThePathOfItsUtf8Copy)
{
    ui::TextView view;
    view.setText(QString::fromUtf8("données\r\n"));
    view.setSelectedRange({2, 3});
    // The disk snapshot keeps the selection and holds, as its text, a path under the caches "tmp"
    // folder. The file at that path contains the text as UTF-8, CRLF and all.
    const TextViewSavePoint point = TextViewSavePoint::savePointToDiskWithTextView(view);
    EXPECT_EQ(point.selectRange(), (ns::Range{2, 3}));
    EXPECT_TRUE(point.textContent().startsWith(FileManage::getCachesRootFilePath(QStringLiteral("tmp"))));
    QFile file(point.textContent());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QString::fromUtf8("données\r\n").toUtf8());

    TextViewSavePoint plain;
    // A plain snapshot holds the text itself and no view, whereas savePointWithTextView keeps a
    // pointer to the view it was taken from.
    plain.initSavePointWithTextView(view);
    EXPECT_EQ(plain.textContent(), view.text());
    EXPECT_EQ(plain.saveTextView(), nullptr);
    EXPECT_EQ(TextViewSavePoint::savePointWithTextView(&view).saveTextView(), &view);
}

} // namespace
