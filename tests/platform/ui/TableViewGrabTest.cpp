/*
 * Draws a file list and a grouped settings table into real windows, saves each grab as a PNG
 * beside the test binary, and checks chosen pixels. Two row sources derived from FileRows supply
 * the cells. LibraryRows gives one section of thirteen files with drawn icons, detail text and
 * accessories. SettingsRows gives two titled sections of Value1 cells. Each test sets up its
 * table, grabs the window once and reads colours at content points that inWindow maps into window
 * coordinates.
 */
#include "TableTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewGlyphs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>

using namespace tabletest;
using ui::IndexPath;

namespace {

// A document or folder icon of the kind the file list shows.
ui::Image fileIcon(const QColor& colour, bool folder)
{
    // The image is premultiplied ARGB filled with transparency, so only the painted shapes are
    // opaque.
    QImage image(QSize(30, 31), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (folder) {
        // A folder is a body with a small tab on its upper left; a document is instead a tall page
        // crossed by four white lines five points apart.
        painter.drawRoundedRect(QRectF(1, 8, 28, 20), 3, 3);
        painter.drawRoundedRect(QRectF(1, 5, 12, 6), 2, 2);
    } else {
        painter.drawRoundedRect(QRectF(5, 1, 20, 29), 3, 3);
        painter.setPen(QPen(Qt::white, 1.5));
        for (int line = 0; line < 4; ++line)
            painter.drawLine(QPointF(9, 9 + line * 5), QPointF(21, 9 + line * 5));
    }
    return ui::Image(image);
}

// File rows with icons, dates and sizes, as the library lists a folder.
class LibraryRows : public FileRows {
public:
    LibraryRows() : FileRows(40)
    {
        // The double braces make one section of thirteen rows, and the first two are the folders.
        names = {{QStringLiteral("Drafts"), QStringLiteral("Receipts"), QStringLiteral("notes.txt"),
                  QStringLiteral("Shopping list.txt"), QStringLiteral("main.c"), QStringLiteral("report.pdf"),
                  QStringLiteral("Text.md"), QStringLiteral("A very long file name that does not fit in the row.txt"),
                  QStringLiteral("todo.txt"), QStringLiteral("budget.csv"), QStringLiteral("letter.rtf"),
                  QStringLiteral("photo.jpg"), QStringLiteral("song.mp3")}};
    }

    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& table, const IndexPath& indexPath) override
    {
        ui::TableViewCell* cell = FileRows::cellForRowAtIndexPath(table, indexPath);
        // Only rows 0 and 1, Drafts and Receipts, count as folders.
        const bool folder = indexPath.row() < 2;
        cell->imageView()->setImage(fileIcon(folder ? QColor(90, 160, 230) : QColor(120, 130, 145), folder));
        // For files every %1 takes the same digit, row % 9 + 1, so row 5 puts 6 in each place and
        // row 8 puts 9.
        cell->detailTextLabel()->setText(folder ? QStringLiteral("2024-05-01 10:00:00  3 items")
                                                : QStringLiteral("2024-05-0%1 09:4%1:12  %1.2 KB").arg(indexPath.row() % 9 + 1));
        cell->detailTextLabel()->setTextColor(QColor(128, 128, 128));
        // Only row 4 carries a checkmark; every other row gets a disclosure indicator.
        cell->setAccessoryType(indexPath.row() == 4 ? ui::TableViewCell::AccessoryType::Checkmark
                                                    : ui::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
};

// Settings rows in a grouped table.
class SettingsRows : public FileRows {
public:
    SettingsRows() : FileRows(0)
    {
        names = {{QStringLiteral("Data Statistics"), QStringLiteral("Remove All Local Files")},
                 {QStringLiteral("FAQ"), QStringLiteral("Send Feedback"), QStringLiteral("Version")}};
        headerTitles = {QStringLiteral("Library"), QStringLiteral("Help")};
    }

    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& table, const IndexPath& indexPath) override
    {
        // Cells are reused under the identifier "Setting" and made in Value1 style only when none
        // is queued. Every field below is therefore set on each call, overwriting what the
        // previous row left.
        auto* cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("Setting"));
        if (!cell)
            cell = new ui::TableViewCell(ui::TableViewCell::Style::Value1, QStringLiteral("Setting"));
        cell->textLabel()->setText(names.at(indexPath.section()).at(indexPath.row()));
        // Section 1, row 2 is the Version row, the only one with detail text and no accessory. The
        // other rows clear the detail so a reused cell shows none.
        const bool last = indexPath.section() == 1 && indexPath.row() == 2;
        cell->detailTextLabel()->setText(last ? QStringLiteral("1.0 (1)") : QString());
        cell->setAccessoryType(last ? ui::TableViewCell::AccessoryType::None
                                    : ui::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
};

QString grabPath(const QString& name)
{
    // Grabs go into a grabs folder next to the test executable; mkpath also succeeds when the
    // folder already exists.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QColor pixel(const QImage& image, const QPointF& point)
{
    // toPoint rounds each coordinate to the nearest whole pixel.
    return image.pixelColor(point.toPoint());
}

} // namespace

TEST(TableViewPicture, AFileListDrawsRowsSeparatorsSelectionAndTheDeleteButton)
{
    LibraryRows rows;
    TableWindow screen(rows);
    // The search bar becomes the table header, and the content positions checked below take its
    // height as 44.
    auto* bar = new ui::SearchBar;
    bar->setPlaceholder(QStringLiteral("Search"));
    bar->sizeToFit();
    screen.table->setTableHeaderView(bar);
    screen.table->setRowHeight(60);
    // heightOf answers 60 for every row, so the row source agrees with setRowHeight.
    rows.heightOf = [](const IndexPath&) { return 60.0; };
    screen.table->reloadData();
    screen.table->selectRowAtIndexPath(IndexPath(2, 0), false, ui::TableView::ScrollPosition::None);
    // Content y 44 + 5 * 60 + 30 = 374 is the middle of row 5 under the header, and dragging 150
    // points left from there swipes that row.
    const QPointF swipeStart = screen.inWindow(QPointF(300, 44 + 5 * 60 + 30));
    drag(*screen.window, swipeStart, swipeStart - QPointF(150, 0));
    // The scheduler is advanced before the grab, so work the swipe scheduled has run.
    ns::Scheduler::advance(1);

    const QImage image = screen.window->grab().toImage();
    ASSERT_TRUE(image.save(grabPath(QStringLiteral("file-list.png"))));
    EXPECT_EQ(image.size(), QSize(375, 667));

    const auto at = [&](qreal x, qreal contentY) { return pixel(image, screen.inWindow(QPointF(x, contentY))); };
    // Content y 44 + 60 - 1 = 103 is the last pixel row of row 0, where its separator lies. At x 5
    // that same line is white, because the separator is inset from the edge.
    EXPECT_EQ(at(300, 44 + 60 - 1), ui::TableView::defaultSeparatorColor) << "a hairline under the first row";
    EXPECT_EQ(at(5, 44 + 60 - 1), QColor(Qt::white)) << "the separator starts at the text";
    // Row 2, selected earlier, spans content y 164 to 224, so y 169 lies inside it. Row 3, checked
    // next at 229, is unselected and stays white.
    EXPECT_EQ(at(300, 44 + 2 * 60 + 5), ui::TableViewCell::selectionColor) << "the selected row is grey";
    EXPECT_EQ(at(300, 44 + 3 * 60 + 5), QColor(Qt::white));
    // x 370 is at the right end of the swiped row, where the Delete button is drawn.
    EXPECT_EQ(at(370, 44 + 5 * 60 + 5), ui::TableViewGlyphs::deleteRed) << "the swiped row shows Delete";
    // Content y 10 falls inside the search bar.
    EXPECT_EQ(at(2, 10), ui::SearchBar::barColor);
}

TEST(TableViewPicture, AGroupedTableDrawsRoundedSectionsOnGrey)
{
    SettingsRows rows;
    TableWindow screen(rows, ui::TableView::Style::Grouped);

    const QImage image = screen.window->grab().toImage();
    ASSERT_TRUE(image.save(grabPath(QStringLiteral("settings.png"))));

    const QRectF first = screen.table->rectForRowAtIndexPath(IndexPath(0, 0));
    // One point in from the first row's top-left corner lies in the rounded-off corner, so the
    // grey background shows there.
    const QPointF corner = screen.inWindow(first.topLeft()) + QPointF(1, 1);
    EXPECT_EQ(pixel(image, corner), ui::TableView::groupedBackground) << "the section's corner is rounded off";
    EXPECT_EQ(pixel(image, screen.inWindow(first.center())), QColor(Qt::white));
    // x 5 lies in the inset left of the section, still on the grey background.
    EXPECT_EQ(pixel(image, screen.inWindow(QPointF(5, first.center().y()))), ui::TableView::groupedBackground);
}
