#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace ui {

// The compose sheet of a social-network service: an initial text, pictures and
// addresses to post. This desktop has no account of any such service, so every service
// answers that it is unavailable; a sheet for one can be made and filled, but there is
// nothing to post it to and it is not meant to be presented.
class ComposeViewController : public ViewController {
    Q_OBJECT
public:
    enum class ServiceType { Facebook, Twitter };
    enum class Result { Cancelled, Done };
    using CompletionHandler = std::function<void(Result)>;

    explicit ComposeViewController(ServiceType service, QObject* parent = nullptr);

    // Whether the service has an account to post with: never on this desktop.
    static bool isAvailableForServiceType(ServiceType service);

    ServiceType serviceType() const { return service_; }
    QString initialText() const { return initialText_; }
    bool setInitialText(const QString& text);
    QList<Image> images() const { return images_; }
    bool addImage(const Image& image);
    QList<QUrl> urls() const { return urls_; }
    bool addURL(const QUrl& url);
    void setCompletionHandler(CompletionHandler handler) { completion_ = std::move(handler); }

private:
    ServiceType service_;
    QString initialText_;
    QList<Image> images_;
    QList<QUrl> urls_;
    CompletionHandler completion_;
};

} // namespace ui
