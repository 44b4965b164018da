#include "platform/ui/LocalTextBrowser.h"

#include "platform/ui/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // An empty answer, not none: for none the document would read the file itself.
    const QVariant nothing = QVariant::fromValue(QByteArray());
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource)
        return nothing;
    const QString path = allowedPath(name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nothing;
    const QByteArray data = file.readAll();
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(data);
    return data;
}

void LocalTextBrowser::followLink(const QUrl& link)
{
    const QUrl url = link.isRelative() ? document()->baseUrl().resolved(link) : link;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        Desktop::current().openURL(url);
        return;
    }
    const QUrl page = document()->baseUrl();
    if (url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment))
        scrollToAnchor(url.fragment());
}

} // namespace ui
