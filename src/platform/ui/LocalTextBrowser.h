#pragma once

#include <QString>
#include <QTextBrowser>

#include <functional>

namespace ui {

// Qt's rich-text browser for a page of the library: it takes pictures and style sheets
// only from the page's own folder (below it, never through a link out of it, regular
// files only) and nothing from the network or any other folder; a refused picture
// shows as an empty one. A link to a place in the page scrolls
// there; a web or mail link goes to the desktop's browser; other links do nothing,
// unless a link handler takes every link that leaves the page.
class LocalTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit LocalTextBrowser(QWidget* parent = nullptr);

    // The folder that resources may come from; empty: none at all.
    void setResourceFolder(const QString& folder);
    QString resourceFolder() const { return folder_; }

    // Gets each followed link that leaves the page, resolved against the page's address.
    void setLinkHandler(std::function<void(const QUrl&)> handler) { linkHandler_ = std::move(handler); }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString allowedPath(const QUrl& name) const;
    static QImage pictureOf(const QByteArray& data);
    void followLink(const QUrl& link);

    QString folder_;
    std::function<void(const QUrl&)> linkHandler_;
};

} // namespace ui
