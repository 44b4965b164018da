/*
 * Builds the replace bar and forwards its three buttons to the delegate. loadView sizes the bar
 * from the variant name, lays out the buttons with BarButtonRow and gives the field the width the
 * row leaves. viewDidLoad then titles the controls that loadView made, so it depends on loadView
 * having run first. Each action does nothing while no delegate is set.
 */
#include "editor/ReplaceTextViewController.h"

#include "editor/BarButtonRow.h"
#include "editor/ReplaceTextViewControllerDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/TextField.h"

namespace {

constexpr qreal margin = 6;
constexpr qreal fieldHeight = 32;
constexpr qreal replaceWidth = 72;
constexpr qreal replaceAllWidth = 96;
constexpr qreal doneWidth = 56;

} // namespace

ReplaceTextViewController::ReplaceTextViewController(const QString& nibName, QObject* parent)
    : ViewController(parent), nibName_(nibName)
{
}

ReplaceTextViewController::~ReplaceTextViewController() = default;

qreal ReplaceTextViewController::barWidth() const
{
    const qreal screen = ui::DeviceProfile::current().bounds().width();
    // Only the exact "_iPad" name leaves room for the tablet's columns; "_iPad_Full" and the phone
    // name both take the full screen width.
    const bool besideTheList = nibName_ == QLatin1String("ReplaceTextViewController_iPad");
    return besideTheList ? screen - ui::ScreenGeometry::tabletColumnsWidth : screen;
}

void ReplaceTextViewController::loadView()
{
    const qreal width = barWidth();
    setView(new ui::View(QRectF(0, 0, width, barHeight)));
    auto* background = new ui::ImageView(view()->bounds());
    background->setImage(ui::Image::named(QStringLiteral("ios7_pad_icon_bg")));
    view()->addSubview(background);
    BarButtonRow row(view(), 0, barHeight, this);
    // Done is titled here; the other two controls get their titles in viewDidLoad.
    replaceDoneButton_ = row.add(doneWidth, [this](ui::Control* sender) { replaceDone(sender); });
    replaceDoneButton_->setTitle(ns::localized("Done"));
    replaceAllButton_ = row.add(replaceAllWidth, [this](ui::Control* sender) { replaceAll(sender); });
    replaceButton_ = row.add(replaceWidth, [this](ui::Control* sender) { replaceCurrent(sender); });
    // Vertically centred, since (44 − 32) / 2 = 6. The field starts one margin in and takes the
    // width the row leaves, less that margin.
    replaceTextFeild_ =
        new ui::TextField(QRectF(margin, (barHeight - fieldHeight) / 2, row.freeWidth() - margin, fieldHeight));
    replaceTextFeild_->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    replaceTextFeild_->setBackgroundColor(Qt::white);
    replaceTextFeild_->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    replaceTextFeild_->setAutocapitalizes(false);
    replaceTextFeild_->setAutocorrects(false);
    view()->addSubview(replaceTextFeild_);
}

void ReplaceTextViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    replaceButton_->setTitle(ns::localized("replace"));
    replaceAllButton_->setTitle(ns::localized("replace all"));
    replaceTextFeild_->setPlaceholder(ns::localized("Replace Text"));
}

void ReplaceTextViewController::replaceCurrent(ui::Control*)
{
    // The field's text goes to the delegate as it is, so an empty replacement is sent too.
    if (delegate_)
        delegate_->replaceCurrentSelectedResult(replaceTextFeild_->text());
}

void ReplaceTextViewController::replaceAll(ui::Control*)
{
    if (delegate_)
        delegate_->replaceAllSelectedResults(replaceTextFeild_->text());
}

void ReplaceTextViewController::replaceDone(ui::Control*)
{
    // Takes no text; the editor decides how to close the bar.
    if (delegate_)
        delegate_->replaceSelectedResultDidFinish();
}
