#include "app/Obj_StoreProduct_Caller.h"

#include "app/AppDelegateBiz.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ViewController.h"

#include <QUrl>

namespace {

const QString kIdentifierStart = QStringLiteral("/id");
const QString kIdentifierEnd = QStringLiteral("?mt=8");

} // namespace

Obj_StoreProduct_Caller* Obj_StoreProduct_Caller::sharedInstance()
{
    static Obj_StoreProduct_Caller instance;
    return &instance;
}

std::optional<QString> Obj_StoreProduct_Caller::storeItemIdentifier(const QString& address)
{
    const qsizetype start = address.indexOf(kIdentifierStart);
    const qsizetype end = address.indexOf(kIdentifierEnd);
    if (start < 0 || end < 0)
        return std::nullopt;
    const qsizetype idStart = start + kIdentifierStart.size();
    if (end - idStart < minimumIdentifierLength)
        return std::nullopt;
    return address.mid(idStart, end - idStart);
}

void Obj_StoreProduct_Caller::showStoreProduct(const QString& address, ui::ViewController* baseVC)
{
    const std::optional<QString> identifier = storeItemIdentifier(address);
    if (!baseVC || !identifier || !AppDelegateBiz::isVersionIOS6()) {
        openWithSystem(address);
        return;
    }
    const QString page = itemPage(*identifier);
    openWithSystem(page.isEmpty() ? address : page);
}

QString Obj_StoreProduct_Caller::itemPage(const QString& identifier)
{
    const QString pattern = ns::AppSettings::stringForKey(QString::fromLatin1(itemPageSettingKey));
    if (pattern.isEmpty())
        return QString();
    return ns::StringFormat::with(pattern, identifier);
}

void Obj_StoreProduct_Caller::openWithSystem(const QString& address)
{
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty() || !ui::Desktop::current().openURL(url))
        NSLOG(ns::StringFormat::with(QStringLiteral("store page not opened: %@"), address));
}

ui::ActivityIndicatorView* Obj_StoreProduct_Caller::addActivityIndicatorViewOnVC(ui::ViewController* controller)
{
    if (!controller)
        return nullptr;
    auto* indicator = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
    indicator->setHidesWhenStopped(true);
    ui::View* host = controller->view();
    indicator->setCenter(host->bounds().center());
    host->addSubview(indicator);
    indicator->startAnimating();
    return indicator;
}
