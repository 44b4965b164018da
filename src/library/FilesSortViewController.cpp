/*
 * Shows a panel of sort orders over a dimmed screen and applies the one chosen. loadView lays out
 * the panel, its heading and five stacked buttons. viewDidLoad reads the stored sort value, puts
 * the check mark on the matching button and sets the localized titles. A press runs choose, which
 * notifies listeners when the value changes, stores it in user defaults, moves the check mark,
 * reloads the current ListViewController and schedules the panel's removal. The marked button is
 * held in a file-level QPointer shared by every instance, so it outlives one sheet and turns null
 * when its button is destroyed.
 */
#include "library/FilesSortViewController.h"

#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "app/StaticObjects.h"
#include "library/FolderListing.h"
#include "library/ListViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TypingBlocker.h"

#include <utility>

namespace {

constexpr qreal panelWidth = 270;
constexpr qreal headingHeight = 50;
constexpr qreal choiceHeight = 48;
constexpr int choiceCount = 5;
const QColor backdropColor = QColor(0, 0, 0, 90);
const QColor panelTextColor = QColor(68, 68, 68);
const QColor hairlineColor = QColor(225, 227, 230);

// A function-local static, created on first use; choose checks it for null before clearing an old
// mark.
QPointer<ui::Button>& markedButtonReference()
{
    static QPointer<ui::Button> button;
    return button;
}

QString sortKey()
{
    return QString::fromLatin1(FolderListing::sortPreferenceKey);
}

QString localized(const char* key)
{
    return CommonFunction::localizationStringWithKey(QString::fromLatin1(key));
}

} // namespace

FilesSortViewController::FilesSortViewController(QObject* parent) : ui::ViewController(parent) {}

FilesSortViewController::~FilesSortViewController() = default;

ui::Button* FilesSortViewController::markedButton()
{
    return markedButtonReference();
}

int FilesSortViewController::supportedInterfaceOrientations() const
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}

// The screen dimmed, and in its middle a panel with the heading over the five buttons.
void FilesSortViewController::loadView()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    auto* root = new ui::View(QRectF(QPointF(), screen.size()));
    root->setBackgroundColor(backdropColor);
    // It takes every touch, so the keys must not reach the list behind it either.
    ui::TypingBlocker::add(root);
    setView(root);

    // With these constants, 50 + 5 × 48 = 290, so on a 320 × 568 screen the panel sits at x = 25,
    // y = 139.
    const qreal panelHeight = headingHeight + choiceCount * choiceHeight;
    auto* panel = new ui::View(QRectF((screen.width() - panelWidth) / 2, (screen.height() - panelHeight) / 2,
                                      panelWidth, panelHeight));
    panel->setBackgroundColor(Qt::white);
    panel->setCornerRadius(10);
    // Flexible margins on all four sides keep the panel centred when the root view changes size.
    panel->setAutoresizingMask(ui::View::FlexibleLeftMargin | ui::View::FlexibleRightMargin
                               | ui::View::FlexibleTopMargin | ui::View::FlexibleBottomMargin);
    root->addSubview(panel);
    // viewContents_ must be set before addChoice, which adds every hairline and button to it.
    viewContents_ = panel;

    auto* heading = new ui::Label(QRectF(0, 0, panelWidth, headingHeight));
    heading->setFont(ui::FontRegistry::boldSystemFont(17));
    heading->setTextColor(panelTextColor);
    heading->setTextAlignment(ui::TextAlignment::Center);
    heading->setBackgroundColor(Qt::transparent);
    panel->addSubview(heading);
    labelSortMethods_ = heading;

    // top moves down one choice height before each later choice, giving tops of 50, 98, 146, 194
    // and 242.
    qreal top = headingHeight;
    sortByCreatedTime_ = addChoice(top, &FilesSortViewController::sortByCreatedTime);
    sortBySize_ = addChoice(top += choiceHeight, &FilesSortViewController::sortBySize);
    sortByFileType_ = addChoice(top += choiceHeight, &FilesSortViewController::sortByFileType);
    sortByFileName_ = addChoice(top += choiceHeight, &FilesSortViewController::sortByFileName);
    sortCancel_ = addChoice(top += choiceHeight, &FilesSortViewController::sortCancel);
}

// Each choice is a 1-point hairline at top with a button in the 47 points below it; the
// member-function pointer is bound into the press handler, so all five buttons share this one
// layout path.
ui::Button* FilesSortViewController::addChoice(qreal top, void (FilesSortViewController::*action)(ui::Control*))
{
    auto* hairline = new ui::View(QRectF(0, top, panelWidth, 1));
    hairline->setBackgroundColor(hairlineColor);
    viewContents_->addSubview(hairline);
    auto* button = new ui::Button(QRectF(0, top + 1, panelWidth, choiceHeight - 1));
    button->titleLabel()->setFont(ui::FontRegistry::systemFont(16));
    button->setTitleColor(panelTextColor);
    button->addTarget(this, [this, action](ui::Control* sender) { (this->*action)(sender); },
                      ui::Control::TouchUpInside);
    viewContents_->addSubview(button);
    return button;
}

void FilesSortViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Keeps the panel as the topmost child of the root view.
    view()->bringSubviewToFront(viewContents_);
    fileSortUserDefault_ = &ns::UserDefaults::standardUserDefaults();
    sortMethod_ = fileSortUserDefault_->stringForKey(sortKey());
    // The stored value is read once here; its button gets the mark and replaces the previous
    // sheet's button as the shared marked one.
    ui::Button* marked = buttonForStoredValue();
    showCurrentSelectedButton(marked);
    markedButtonReference() = marked;
    const std::pair<ui::Button*, const char*> titles[] = {{sortByCreatedTime_, "By Created Time"},
                                                          {sortBySize_, "By Size"},
                                                          {sortByFileType_, "By File Type"},
                                                          {sortByFileName_, "By File Name"},
                                                          {sortCancel_, "Cancel"}};
    for (const auto& [button, key] : titles)
        button->setTitle(localized(key));
    labelSortMethods_->setText(localized("Sort Methods"));
    // Four orders and none the obvious one: return chooses none, escape cancels.
    ui::DialogKeys::attach(view(), {}, [this] { sortCancel(nullptr); });
}

ui::Button* FilesSortViewController::buttonForStoredValue() const
{
    // The key the list sorts by, so that the mark and the order never disagree.
    const QString key = FolderListing::knownSortKeyOr(sortMethod_);
    if (key == QLatin1String("date"))
        return sortByCreatedTime_;
    if (key == QLatin1String("upperName"))
        return sortByFileName_;
    if (key == QLatin1String("fileSize"))
        return sortBySize_;
    // Any key other than the three above lands here, the file-type key included; knownSortKeyOr
    // has already mapped empty values to date and unknown ones to the file type.
    return sortByFileType_;
}

void FilesSortViewController::showCurrentSelectedButton(ui::Button* button)
{
    // The check is a square half the button's height, inset a quarter: a 47-point button gives an
    // 11.75-point inset and a 23.5-point square at its left.
    const float side = float(button->frame().height());
    auto* check = new ui::ImageView(QRectF(side * 0.25f, side * 0.25f, side * 0.5f, side * 0.5f));
    check->setImage(ui::Image::named(QStringLiteral("ios7_check")));
    // The tag is how cancelPreviousSelectedButton finds the check again without keeping a pointer
    // to it.
    check->setTag(checkMarkTag);
    button->addSubview(check);
    button->setTitleColor(markedTitleColor);
}

void FilesSortViewController::cancelPreviousSelectedButton(ui::Button* button)
{
    // The check is looked up by tag from the sheet's root view, not from the button passed in.
    if (ui::View* check = view()->viewWithTag(checkMarkTag)) {
        check->removeFromSuperview();
        // deleteLater frees the image view only once control returns to the event loop.
        check->deleteLater();
    }
    button->setTitleColor(markedTitleColor);
}

// Each button stores one of the four key strings that FolderListing sorts by.
void FilesSortViewController::sortByCreatedTime(ui::Control*) { choose(sortByCreatedTime_, QStringLiteral("date")); }
void FilesSortViewController::sortBySize(ui::Control*) { choose(sortBySize_, QStringLiteral("fileSize")); }
void FilesSortViewController::sortByFileType(ui::Control*) { choose(sortByFileType_, QStringLiteral("upperfileExtension")); }
void FilesSortViewController::sortByFileName(ui::Control*) { choose(sortByFileName_, QStringLiteral("upperName")); }

void FilesSortViewController::choose(ui::Button* pressed, const QString& value)
{
    // sortSwitch must run before the new value is stored, because it compares against the stored
    // value to decide whether to notify.
    sortSwitch(value);
    // A failed store is only logged; the sheet still moves the mark, reloads the list and closes.
    if (!fileSortUserDefault_->setObject(value, sortKey()))
        NSLOG(QStringLiteral("the sort order could not be stored"));
    // Null when no sheet has marked a button yet or that button is gone, and then there is no old
    // mark to clear.
    if (ui::Button* marked = markedButtonReference())
        cancelPreviousSelectedButton(marked);
    showCurrentSelectedButton(pressed);
    markedButtonReference() = pressed;
    // Only the name order fills in the upper-case names of the rows handed in, and it does so
    // before the list reloads.
    if (value == QLatin1String("upperName"))
        setUpperNames();
    sortFilesByFileProperty();
    // The panel stays up for closeDelay seconds so that the moved check mark is seen before the
    // panel goes.
    closeLater();
}

void FilesSortViewController::sortSwitch(const QString& value)
{
    // A null value, or one equal to the stored key, sends nothing, so choosing the current order
    // again is silent.
    if (value.isNull() || fileSortUserDefault_->stringForKey(sortKey()) == value)
        return;
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    // The change notification is posted first and then the clear notification, each time the value
    // differs.
    center.postNotificationName(QString::fromLatin1(sortChangedNotification));
    center.postNotificationName(QString::fromLatin1(sortClearedNotification));
}

void FilesSortViewController::setUpperNames()
{
    for (const DirectoryElementPtr& element : folderContents_) {
        element->upperName = element->name.toUpper();
        NSLOG(ns::StringFormat::with(QStringLiteral("upperName:%@"), element->upperName));
    }
}

void FilesSortViewController::sortFilesByFileProperty()
{
    NSLOG(QStringLiteral("Before create time sort in FilssSortView:"));
    for (const DirectoryElementPtr& element : folderContents_)
        NSLOG(ns::StringFormat::with(QStringLiteral("Name:%@"), element->name));
    // Only a current controller that is a ListViewController is reloaded; any other controller, or
    // none, leaves the rows unsorted.
    ui::ViewController* current = StaticObjects::shareCurrentStaticObjects()->staticCurrentListViewController();
    if (auto* list = qobject_cast<ListViewController*>(current))
        list->reloadFolderContents();
}

void FilesSortViewController::closeLater()
{
    // The QPointer guard means that a sheet destroyed within the delay makes the scheduled close
    // do nothing.
    const QPointer<FilesSortViewController> self(this);
    ns::Scheduler::performAfterDelay(closeDelay, [self] {
        if (self)
            self->sortCancel(nullptr);
    });
}

// A tablet shows the sheet in a container of its own over the main screen.
void FilesSortViewController::sortCancel(ui::Control*)
{
    ui::View* sheet = view();
    // The container is taken before the sheet is removed, because it cannot be found from the
    // sheet afterwards; on a phone only the sheet's own view goes.
    ui::View* container = AppDelegateBiz::isRunningOniPhone() ? nullptr : sheet->superview();
    sheet->removeFromSuperview();
    if (container) {
        container->removeFromSuperview();
        container->deleteLater();
    }
}
