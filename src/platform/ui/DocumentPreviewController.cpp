/*
 * Builds a white page holding a web view that loads the file, with a hidden label above it that a
 * failed load reveals. The title is the file's displayed name. Done dismisses the controller and
 * hands it the given callback.
 */
#include "platform/ui/DocumentPreviewController.h"

#include "platform/foundation/PathString.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"

namespace ui {

DocumentPreviewController::DocumentPreviewController(const QUrl& url, std::function<void()> done, QObject* parent)
    : ViewController(parent), url_(url)
{
    setTitle(ns::PathString::displayName(ns::PathString::lastPathComponent(ns::PathString::fromFileURL(url))));
    // The callback is handed to the dismissal rather than called here.
    navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("Done"), this, [this, done](BarButtonItem*) {
        dismissViewControllerAnimated(true, done);
    }));
}

void DocumentPreviewController::loadView()
{
    const QRectF screen = DeviceProfile::current().bounds();
    auto* page = new View(screen);
    page->setBackgroundColor(Qt::white);
    webView_ = new WebView(screen);
    webView_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    webView_->setNavigationDelegate(this);
    page->addSubview(webView_);
    // Inset 20 points on each side. It is added after the web view, so it lies above it when
    // shown.
    failure_ = new Label(QRectF(20, 0, screen.width() - 40, screen.height()));
    failure_->setText(QStringLiteral("This file cannot be previewed."));
    failure_->setTextAlignment(TextAlignment::Center);
    failure_->setTextColor(QColor(142, 142, 147));
    failure_->setFont(FontRegistry::systemFont(17));
    failure_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    failure_->setHidden(true);
    page->addSubview(failure_);
    setView(page);
    // The load starts only once the view, with the label it may reveal, is in place.
    webView_->loadRequest(url_);
}

void DocumentPreviewController::webViewDidFailLoad(WebView&, const WebView::LoadError&)
{
    failure_->setHidden(false);
}

} // namespace ui
