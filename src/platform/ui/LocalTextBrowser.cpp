#include "platform/ui/LocalTextBrowser.h"

#include "platform/foundation/RegularFile.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/Image.h"

#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

namespace ui {

LocalTextBrowser::LocalTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &LocalTextBrowser::followLink);
}

void LocalTextBrowser::setResourceFolder(const QString& folder)
{
    folder_ = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

QString LocalTextBrowser::allowedPath(const QUrl& name) const
{
    if (folder_.isEmpty())
        return QString();
    const QUrl url = name.isRelative() ? document()->baseUrl().resolved(name) : name;
    if (!url.isLocalFile())
        return QString();
    // The canonical path has every link resolved, so a link cannot lead out.
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    const bool inside = path.startsWith(folder_ + QLatin1Char('/')) && QFileInfo(path).isFile();
    return inside ? path : QString();
}

QVariant LocalTextBrowser::loadResource(int type, const QUrl& name)
{
    // Inline data needs neither the network nor a file: Qt's document decodes it.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QVariant();
    const QString path = allowedPath(name);
    const std::optional<QByteArray> data =
        path.isEmpty() ? std::nullopt : ns::RegularFile::readAll(path, Image::maximumFileSize);
    if (type == QTextDocument::ImageResource)
        return pictureOf(data.value_or(QByteArray()));
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(data.value_or(QByteArray()));
    // An empty answer, not none: for none the document would read the file itself.
    return QVariant::fromValue(QByteArray());
}

// Never a null picture: for one of those Qt's text engine loads the raw source itself.
QImage LocalTextBrowser::pictureOf(const QByteArray& data)
{
    const QImage picture = QImage::fromData(data);
    if (!picture.isNull())
        return picture;
    QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
}

void LocalTextBrowser::followLink(const QUrl& link)
{
    const QUrl url = link.isRelative() ? document()->baseUrl().resolved(link) : link;
    const QUrl page = document()->baseUrl();
    if (url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment)) {
        scrollToAnchor(url.fragment());
        return;
    }
    if (linkHandler_) {
        linkHandler_(url);
        return;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        AddressLauncher::open(url.toString(QUrl::FullyEncoded));
}

} // namespace ui
