/*
 * Builds a choice sheet whose rows are the activities that fit the shared items. The items and the
 * completion handler live in a shared Items object that each row's closure holds, so they stay
 * usable after the sheet itself is gone. activityTypes decides which rows are offered. loadView
 * turns each row into a choice that runs copyToClipboard, saveToFolder or
 * openWithDefaultApplication and then reports the outcome to the handler.
 */
#include "platform/ui/ActivitySheet.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FreeNameFile.h"
#include "platform/ui/OutgoingCopy.h"
#include "platform/ui/View.h"

#include <QBuffer>
#include <QMimeData>

#include <algorithm>

namespace ui {

// What is shared, and the handler; held apart from the sheet, which is gone by the time
// an activity runs.
struct ActivitySheet::Items {
    QString message;
    QList<Image> images;
    QList<QUrl> urls;
    CompletionWithItemsHandler handler;

    QStringList files() const;
    bool copyToClipboard() const;
    bool saveToFolder() const;
    bool openWithDefaultApplication() const;
    void finish(const QString& activityType, bool completed) const;
};

// Only URLs naming existing regular files count; web URLs, folders and missing paths are dropped.
QStringList ActivitySheet::Items::files() const
{
    QStringList paths;
    for (const QUrl& url : urls) {
        const QString path = ns::PathString::fromFileURL(url);
        if (!path.isEmpty() && ns::RegularFile::isRegular(path))
            paths.append(path);
    }
    return paths;
}

// Local files are replaced by outgoing copies. If any copy fails, nothing reaches the clipboard
// and the result is false. Only the first image goes on the clipboard.
bool ActivitySheet::Items::copyToClipboard() const
{
    QList<QUrl> copied;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) {
            copied.append(url);
            continue;
        }
        const QString copy = OutgoingCopy::make(ns::PathString::fromFileURL(url));
        if (copy.isEmpty())
            return false;
        copied.append(ns::PathString::fileURL(copy));
    }
    auto* data = new QMimeData;
    if (!message.isNull())
        data->setText(message);
    if (!copied.isEmpty())
        data->setUrls(copied);
    if (!images.isEmpty())
        data->setImageData(images.first().toImage());
    Desktop::current().copyToClipboard(data);
    return true;
}

bool ActivitySheet::Items::saveToFolder() const
{
    const QString folder = Desktop::current().chooseFolder(QStringLiteral("Save a Copy"));
    if (folder.isEmpty())
        return false;
    // Every file and image is attempted even after a failure, because each attempt is evaluated
    // before `&& saved`; once any attempt fails, saved stays false. Each image is written as PNG
    // under the name Image.png.
    bool saved = true;
    for (const QString& path : files())
        saved = !FreeNameFile::copy(path, folder, ns::PathString::lastPathComponent(path)).isEmpty() && saved;
    for (const Image& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        saved = image.toImage().save(&buffer, "PNG") && !FreeNameFile::write(folder, QStringLiteral("Image.png"), png).isEmpty()
            && saved;
    }
    return saved;
}

bool ActivitySheet::Items::openWithDefaultApplication() const
{
    // Files win: only the first file is opened, through an outgoing copy. Without files, the first
    // web URL is opened, and the result is false when there is neither.
    const QStringList paths = files();
    if (!paths.isEmpty()) {
        const QString copy = OutgoingCopy::make(paths.first());
        return !copy.isEmpty() && Desktop::current().openFile(copy);
    }
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return Desktop::current().openURL(url.toString(QUrl::FullyEncoded));
    }
    return false;
}

void ActivitySheet::Items::finish(const QString& activityType, bool completed) const
{
    if (handler)
        handler(activityType, completed);
}

ActivitySheet::ActivitySheet(const QString& message, const QList<Image>& images, const QList<QUrl>& urls, QObject* parent)
    : ChoiceSheet(QString(), parent), items_(std::make_shared<Items>(Items{message, images, urls, {}}))
{
}

void ActivitySheet::setCompletionWithItemsHandler(CompletionWithItemsHandler handler)
{
    items_->handler = std::move(handler);
}

QStringList ActivitySheet::activityTypes() const
{
    const bool hasFiles = !items_->files().isEmpty();
    const bool hasWebAddress = std::any_of(items_->urls.cbegin(), items_->urls.cend(), [](const QUrl& url) { return !url.isLocalFile(); });
    // Open is offered under the same precedence openWithDefaultApplication follows: the first file
    // needs a default application, and without files a web URL is enough.
    const bool opens = hasFiles ? !Desktop::current().defaultApplication(items_->files().first()).isEmpty() : hasWebAddress;
    QStringList types;
    // Copy is offered whenever there is anything at all to share.
    if (!items_->message.isNull() || !items_->images.isEmpty() || !items_->urls.isEmpty())
        types.append(activityTypeCopyToPasteboard);
    if (hasFiles || !items_->images.isEmpty())
        types.append(activityTypeSaveToFolder);
    if (opens)
        types.append(activityTypeOpenWithDefaultApplication);
    // Exclusions are applied last, so an excluded type is never offered even when it fits the
    // items.
    for (const QString& excluded : excluded_)
        types.removeAll(excluded);
    return types;
}

QString ActivitySheet::titleFor(const QString& activityType)
{
    if (activityType == activityTypeCopyToPasteboard)
        return QStringLiteral("Copy");
    if (activityType == activityTypeSaveToFolder)
        return QStringLiteral("Save to Folder…");
    return QStringLiteral("Open with Default Application");
}

void ActivitySheet::loadView()
{
    // The closures capture the shared items rather than this, which keeps them runnable after the
    // sheet is destroyed.
    const std::shared_ptr<const Items> items = items_;
    for (const QString& type : activityTypes()) {
        addChoice(titleFor(type), [items, type] {
            // Any type other than copy or save runs the open action.
            const bool done = type == activityTypeCopyToPasteboard ? items->copyToClipboard()
                : type == activityTypeSaveToFolder               ? items->saveToFolder()
                                                                 : items->openWithDefaultApplication();
            items->finish(type, done);
        });
    }
    // Cancelling reports a null activity type and false to the handler.
    setCancelAction([items] { items->finish(QString(), false); });
    ChoiceSheet::loadView();
}

} // namespace ui
