/*
 * Builds a fixed-size statistics box in code and, for the statistics page type, fills it with the
 * counts and centres it over a shadow. loadView makes the root view and a box holding a white
 * rounded card, a bold title, three caption and figure rows and an OK button along the bottom.
 * viewDidLoad then calls showStatistics, which stretches the root to the screen, sets every text
 * and adds the shadow. Closing is always left to the delegate.
 */
#include "editor/ShowSubViewController.h"

#include "editor/ShowSubViewDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr qreal shadowSide = 1024;
constexpr qreal boxCornerRadius = 10;
constexpr qreal boxPadding = 20;
constexpr qreal titleHeight = 44;
constexpr qreal rowHeight = 32;
constexpr qreal backHeight = 44;
constexpr qreal textSize = 16;

// Every label in the box is built here with a transparent background and black text.
ui::Label* makeLabel(const QRectF& frame, ui::TextAlignment alignment, const QFont& font)
{
    auto* label = new ui::Label(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::black);
    label->setTextAlignment(alignment);
    label->setFont(font);
    return label;
}

} // namespace

ShowSubViewController::ShowSubViewController(QObject* parent) : ViewController(parent) {}

ShowSubViewController::~ShowSubViewController() = default;

// The box as its interface file lays it out: a title, three rows and a back button.
void ShowSubViewController::loadView()
{
    // The root starts at the box's size; showStatistics later stretches only the root to the
    // screen.
    setView(new ui::View(QRectF(0, 0, boxWidth, boxHeight)));
    auto* box = new ui::View(QRectF(0, 0, boxWidth, boxHeight));
    statisticsView_ = box;
    view()->addSubview(box);
    // The box's own background may be cleared; the card inside stays.
    auto* card = new ui::View(box->bounds());
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(boxCornerRadius);
    box->addSubview(card);
    titleLabel_ = makeLabel(QRectF(0, 0, boxWidth, titleHeight), ui::TextAlignment::Center,
                            ui::FontRegistry::boldSystemFont(textSize + 2));
    box->addSubview(titleLabel_);
    addRow(0, charlesLabel_, charlesNumberLabel_);
    addRow(1, lineLabel_, lineNumberLabel_);
    addRow(2, paragraghLabel_, paragraghNumberLabel_);
    backButton_ = new ui::Button(QRectF(0, boxHeight - backHeight, boxWidth, backHeight), ui::Button::Type::System);
    backButton_->setTitle(ns::localized("OK"));
    backButton_->titleLabel()->setFont(ui::FontRegistry::boldSystemFont(textSize + 1));
    backButton_->addTarget(this, [this](ui::Control* sender) { back(sender); }, ui::Control::TouchUpInside);
    box->addSubview(backButton_);
}

void ShowSubViewController::addRow(int row, QPointer<ui::Label>& caption, QPointer<ui::Label>& figure)
{
    // Row 2, for example, gives y = 44 + 2 × 32 = 108 and halves of (260 − 40) / 2 = 110, so the
    // caption spans x 20 to 130 and the figure 130 to 240; the rows end at 140, above the back
    // button at 156.
    const qreal y = titleHeight + row * rowHeight;
    const qreal half = (boxWidth - 2 * boxPadding) / 2;
    const QFont font = ui::FontRegistry::systemFont(textSize);
    caption = makeLabel(QRectF(boxPadding, y, half, rowHeight), ui::TextAlignment::Left, font);
    figure = makeLabel(QRectF(boxPadding + half, y, half, rowHeight), ui::TextAlignment::Right, font);
    statisticsView_->addSubview(caption);
    statisticsView_->addSubview(figure);
}

void ShowSubViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Any other type leaves the root at box size, with every caption and figure empty.
    if (subViewType_ == statisticsPageType)
        showStatistics();
}

void ShowSubViewController::showStatistics()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    // The root covers the screen from its origin, so the shadow and the centring below are laid
    // out over it.
    view()->setFrame(QRectF(0, 0, screen.width(), screen.height()));
    titleLabel_->setText(ns::localized("Statistics"));
    charlesLabel_->setText(ns::localized("charsNumberKey"));
    lineLabel_->setText(ns::localized("linesNumberKey"));
    paragraghLabel_->setText(ns::localized("paragraghKey"));
    lineNumberLabel_->setText(QString::number(number_line_));
    charlesNumberLabel_->setText(QString::number(number_char_));
    paragraghNumberLabel_->setText(QString::number(number_paragragh_));
    view()->setBackgroundColor(Qt::transparent);
    auto* shadow = new ui::ImageView(QRectF(0, 0, shadowSide, shadowSide));
    shadow->setImage(ui::Image::named(QStringLiteral("bgShadow")));
    view()->addSubview(shadow);
    statisticsView_->setCenter(view()->bounds().center());
    // The box, already placed in the root by loadView, is added once more after the shadow.
    view()->addSubview(statisticsView_);
    // Only OK to press: return and escape both close the box.
    ui::DialogKeys::attach(view(), [this] { back(nullptr); }, [this] { back(nullptr); });
}

void ShowSubViewController::back(ui::Control*)
{
    // Without a delegate nothing closes; the delegate does the closing.
    if (delegate_)
        delegate_->hideShowSubView();
}

void ShowSubViewController::dismissSelf()
{
    if (delegate_)
        delegate_->hideShowSubView();
}
