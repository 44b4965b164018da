/*
 * Builds each level of the move picker in code. loadView makes a table over the root view, and
 * viewDidLoad styles it and adds Cancel and Done. The rows come from arrayOfElements_, which
 * whoever makes the level sets before pushing it. Tapping a row highlights it through
 * loadingRowIndex_. A folder row pushes a new level that carries the same move list and the
 * folder's contents as read at that moment. Done hands the list to LibraryOperations for
 * folderPath_, posts the move notification and dismisses the navigation controller.
 */
#include "library/MoveFileViewController.h"

#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "app/FileManage.h"
#include "app/StaticObjects.h"
#include "library/CellForMove.h"
#include "library/LibraryOperations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

QString localized(const char* key)
{
    return CommonFunction::localizationStringWithKey(QString::fromLatin1(key));
}

ui::BarButtonItem* doneStyleItem(const char* titleKey, QObject* owner, std::function<void()> action)
{
    // The callback ignores the item it is given and runs the captured action.
    auto* item = new ui::BarButtonItem(localized(titleKey), owner, [action](ui::BarButtonItem*) { action(); });
    item->setStyle(ui::BarButtonItem::Style::Done);
    item->setTintColor(Qt::white);
    return item;
}

} // namespace

MoveFileViewController::MoveFileViewController(QObject* parent) : ui::ViewController(parent)
{
    setTitle(localized("Move To:"));
}

MoveFileViewController::~MoveFileViewController() = default;

int MoveFileViewController::supportedInterfaceOrientations() const
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}

void MoveFileViewController::loadView()
{
    ui::ViewController::loadView();
    // The table takes the root view's bounds and stretches with it through the autoresizing mask.
    auto* table = new ui::TableView(view()->bounds());
    table->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    // viewDidLoad dereferences this pointer, so loadView must have run first.
    tableViewFolder_ = table;
}

void MoveFileViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableViewFolder_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    // The background is sized to the table's frame as it is at this point.
    auto* background = new ui::ImageView(QRectF(QPointF(), tableViewFolder_->frame().size()));
    background->setImage(ui::Image::named(QStringLiteral("icon_f_bg")));
    tableViewFolder_->setBackgroundView(background);
    // The level pushed from here shows its back button without a title.
    // Every level is titled "Move To:": the back button beside the same title shows no title.
    navigationItem()->setBackBarButtonItem(new ui::BarButtonItem(QString(QLatin1String("")), this, {}));
    // The array order puts Cancel first and Done second.
    navigationItem()->setRightBarButtonItems({doneStyleItem("Cancel", this, [this] { buttonCancelClick(); }),
                                              doneStyleItem("Done", this, [this] { moveFile(); })});
}

void MoveFileViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    AppDelegateBiz::setTitleForNav(this);
}

void MoveFileViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // This happens only on a phone, where the shared state is told this view has no toolbar.
    if (AppDelegateBiz::isRunningOniPhone())
        StaticObjects::shareCurrentStaticObjects()->setIsHasToolBar4CurrentView(false);
}

int MoveFileViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(arrayOfElements_.size());
}

qreal MoveFileViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return CellForMove::rowHeight();
}

ui::TableViewCell* MoveFileViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const ui::IndexPath& indexPath)
{
    // A reusable cell of another type casts to null, so a new CellForMove is made.
    auto* cell = qobject_cast<CellForMove*>(
        tableView.dequeueReusableCellWithIdentifier(QString::fromLatin1(CellForMove::reuseIdentifier)));
    if (!cell)
        cell = new CellForMove;
    // A recycled cell may carry another row's highlight, so both branches below set the background
    // from loadingRowIndex_.
    cell->setCellValue(*arrayOfElements_.at(indexPath.row()));
    if (indexPath.row() == loadingRowIndex_)
        cell->addBlueBackgroundForCell();
    else
        cell->removeBlueBackgroundForCell();
    return cell;
}

void MoveFileViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // value() gives a null pointer for a row outside the list, so a stale index stops here.
    const DirectoryElementPtr element = arrayOfElements_.value(indexPath.row());
    if (!element)
        return;
    // Every picked row is highlighted; only a folder also opens a level.
    highlightRow(indexPath.row());
    if (element->elementType == DirectoryElement::Folder)
        pushFolder(*element);
}

void MoveFileViewController::highlightRow(qint64 row)
{
    const auto cellAt = [this](qint64 index) {
        return qobject_cast<CellForMove*>(tableViewFolder_->cellForRowAtIndexPath(ui::IndexPath(int(index), 0)));
    };
    // The old highlight is cleared only when the table returns a cell for that row. A row off
    // screen is repainted later by cellForRowAtIndexPath from loadingRowIndex_. For example,
    // picking row 3 after row 1 clears row 1, sets the index to 3 and turns row 3 blue.
    if (loadingRowIndex_ != -1) {
        if (CellForMove* previous = cellAt(loadingRowIndex_))
            previous->removeBlueBackgroundForCell();
    }
    loadingRowIndex_ = row;
    if (CellForMove* cell = cellAt(row))
        cell->addBlueBackgroundForCell();
}

// The folder's path keeps its name's own bytes: the shown name may stand for others.
void MoveFileViewController::pushFolder(const DirectoryElement& folder)
{
    auto* next = new MoveFileViewController;
    next->setFolderPath(folder.path);
    // Every level gets the same move list, so Done on any level moves the same entries.
    next->setArrayOfMoveFile(arrayOfMoveFile_);
    // The contents are read once, here; changes made later on disk do not show on this level.
    next->setArrayOfElements(FileManage::getFolderContents(folder.path));
    navigationController()->pushViewController(next, true);
}

void MoveFileViewController::moveFile()
{
    // The alert appears only when not all entries moved; the notification and the close follow
    // either way.
    if (!LibraryOperations(folderPath_).moveHere(arrayOfMoveFile_).allMoved)
        (new ui::AlertView(QString(), localized("MoveFileFaild"), nullptr, localized("OK")))->show();
    // Listeners are told after a partial failure too, so they can refresh whatever did move.
    ns::NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(moveFileNotification));
    buttonCancelClick();
}

void MoveFileViewController::buttonCancelClick()
{
    // Outside a navigation controller there is nothing to dismiss, and the call does nothing.
    if (ui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
}
