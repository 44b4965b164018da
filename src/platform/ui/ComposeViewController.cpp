/*
 * Stores a compose sheet's text, images and addresses. Each setter returns true when it stores its
 * input, and returns false, changing nothing, for a null image or an invalid address.
 */
#include "platform/ui/ComposeViewController.h"

namespace ui {

ComposeViewController::ComposeViewController(ServiceType service, QObject* parent)
    : ViewController(parent), service_(service)
{
}

bool ComposeViewController::isAvailableForServiceType(ServiceType)
{
    return false;
}

bool ComposeViewController::setInitialText(const QString& text)
{
    initialText_ = text;
    // Any text, an empty one included, replaces the earlier text.
    return true;
}

bool ComposeViewController::addImage(const Image& image)
{
    if (image.isNull())
        return false;
    images_.append(image);
    return true;
}

bool ComposeViewController::addURL(const QUrl& url)
{
    if (!url.isValid())
        return false;
    urls_.append(url);
    return true;
}

} // namespace ui
