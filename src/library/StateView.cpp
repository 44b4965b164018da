/*
 * Builds the refresh header's spinner, arrow and two labels once; changeState then restyles them
 * inside a 0.2 s animation for each pull state, and updateTimeLabel stamps the lower label. The
 * arrow's angle shows where the pull stands: a full turn at rest, half a turn once letting go
 * would reload.
 */
#include "library/StateView.h"

#include "app/ORVABiz.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/FontRegistry.h"
#include "platform/foundation/Bundle.h"

#include <QDateTime>
#include <QLocale>

#include <numbers>

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
constexpr double halfTurn = std::numbers::pi;

using ns::localized;

} // namespace

StateView::StateView(const QRectF& frame, int viewType)
    : View(QRectF(frame.x(), frame.y(), frame.width(), height)), viewType_(viewType != 0 ? 1 : 0)
{
    setBackgroundColor(Qt::white);
    auto* indicator = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
    // The spinner and the arrow share a centre at x = 70 (60 + 20/2 and 65 + 10/2), so one takes
    // the other's place.
    indicator->setFrame(QRectF(60, 10, 20, 20));
    indicator->setHidesWhenStopped(true);
    indicatorView_ = indicator;
    addSubview(indicator);

    auto* arrow = new ui::ImageView(QRectF(65, 11, 10, 18));
    arrow->setImage(ui::Image::named(QStringLiteral("icon7_refresh_release")));
    // A whole turn is the rest position, so that the first pull turns it only half way.
    arrow->setRotation(fullTurn);
    arrowView_ = arrow;
    addSubview(arrow);

    stateLabel_ = makeLabel(QRectF(0, 0, frame.width(), 20), localized("Pull_refresh"));
    timeLabel_ = makeLabel(QRectF(0, 20, frame.width(), 20), QStringLiteral("---"));
}

ui::Label* StateView::makeLabel(const QRectF& frame, const QString& text)
{
    auto* label = new ui::Label(frame);
    label->setFont(ui::FontRegistry::systemFont(12));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(text);
    addSubview(label);
    return label;
}

void StateView::changeState(int state)
{
    // The spinner is stopped and the arrow shown before any state, so only Refreshing and Quiet
    // need to hide the arrow again.
    indicatorView_->stopAnimating();
    arrowView_->setHidden(false);
    ui::View::animate(0.2, [this, state] {
        switch (state) {
        case PullToRefresh:
            currentState_ = PullToRefresh;
            stateLabel_->setText(localized("Pull_refresh"));
            arrowView_->setRotation(fullTurn);
            break;
        case ReleaseToReload:
        case ReleaseAgain:
            // ReleaseAgain looks like ReleaseToReload but keeps its own number in currentState.
            currentState_ = state;
            stateLabel_->setText(localized("Release_reload"));
            arrowView_->setRotation(halfTurn);
            break;
        case Refreshing:
            currentState_ = Refreshing;
            stateLabel_->setText(localized("refreshing"));
            indicatorView_->startAnimating();
            arrowView_->setHidden(true);
            break;
        case Quiet:
            currentState_ = Quiet;
            // Quiet leaves the state text as it was.
            arrowView_->setHidden(true);
            break;
        default:
            currentState_ = PullToRefresh;
            stateLabel_->setText(localized("Release_reload"));
            arrowView_->setRotation(fullTurn);
            break;
        }
    });
}

void StateView::updateTimeLabel()
{
    const QString now = QLocale::system().toString(QDateTime::currentDateTime(), QStringLiteral("MM-dd HH:mm"));
    timeLabel_->setText(ns::StringFormat::with(QStringLiteral("%@ %@"), localized("Last_Update"), now));
}
