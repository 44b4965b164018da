#pragma once

#include "platform/foundation/ScheduledCall.h"
#include "platform/ui/PdfPages.h"
#include "platform/ui/Printable.h"
#include "platform/ui/View.h"

#include <QPointF>
#include <QUrl>

#include <memory>
#include <optional>

class QAbstractScrollArea;

namespace ui {

class ImageView;
class LocalTextBrowser;
class ViewPrintFormatter;
class WebViewDelegate;

// Shows one local file as a browser would: a web page (HTML) or plain text through
// Qt's rich-text engine, a PDF through Qt PDF (every page, scrolling; PdfLibrary), a picture (PNG,
// JPEG, GIF, BMP, TIFF, SVG and the like) scaled down to fit. Anything else (rich
// text, office documents, audio, video, archives, unknown types) and anything that is
// not a local file fails to load, and so does a page or text past 8 MiB or a page
// nested past the bounds of HtmlNesting, before the engine sees it. A page takes
// pictures and style sheets from its own folder only; nothing is ever fetched from the
// network.
//
// A load runs like a real one, on the scheduler: it starts on the next turn and ends
// with did-finish or did-fail on the turn after. Touches and taps are told for the
// content and, as a tap recogniser on the view would see them, for the subviews the
// app lays over it. Main thread only.
class WebView : public View, public Printable {
    Q_OBJECT
public:
    enum class ContentKind { None, Html, PlainText, Pdf, Picture };

    struct LoadError {
        // TooComplex: a page past what the rich-text engine lays out in time (HtmlNesting).
        enum class Code { CannotShowType, FileNotFound, Unreadable, NotLocal, TooComplex };
        Code code;
        QString description;
    };

    // How a file of that MIME type shows; None when it cannot be shown.
    static ContentKind kindForMimeType(const QString& mimeType);
    static bool canShowMIMEType(const QString& mimeType) { return kindForMimeType(mimeType) != ContentKind::None; }

    // The most of a web page or plain text that is read.
    static constexpr qint64 maximumTextFileSize = 8 * 1024 * 1024;

    explicit WebView(const QRectF& frame = QRectF());
    ~WebView() override;

    WebViewDelegate* navigationDelegate() const { return delegate_; }
    void setNavigationDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }  // not owned

    // Loads a file URL (any other URL fails), replacing what is shown or loading.
    void loadRequest(const QUrl& url);
    // A load that has not ended yet ends without a word to the delegate.
    void stopLoading();
    QUrl url() const { return url_; }
    bool isLoading() const { return loading_; }

    ContentKind contentKind() const { return kind_; }
    // The text shown for a page or plain text; empty for other content.
    QString displayedText() const;
    // The pages of a PDF; 0 for other content.
    int pageCount() const;

    // How far the content is scrolled, in points from its top left.
    QPointF contentOffset() const;
    void setContentOffset(const QPointF& offset);

    // What prints this view's content; owned by the view.
    ViewPrintFormatter* viewPrintFormatter();
    int printPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const override;

protected:
    void layoutSubviews() override;
    void subviewOrderChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startLoad();
    void finishLoad();
    std::optional<LoadError> show(const QString& path);
    std::optional<LoadError> showText(const QString& path, bool html);
    std::optional<LoadError> showPdf(const QString& path);
    std::optional<LoadError> showPicture(const QString& path);
    void clearContent();
    QAbstractScrollArea* scrollArea() const;
    void watchTouches(QWidget* widget);
    bool isWatchedSubview(const QObject* object) const;
    void touchBegan(const QPointF& point);
    void touchEnded(const QPointF& point);
    int printText(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const;
    int printPdf(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const;
    int printPicture(QPainter& painter, const QRectF& area) const;

    WebViewDelegate* delegate_ = nullptr;
    QUrl url_;
    bool loading_ = false;
    ns::ScheduledCall pendingStep_;
    ContentKind kind_ = ContentKind::None;
    LocalTextBrowser* browser_ = nullptr;
    std::unique_ptr<PdfPages> pdf_;
    QAbstractScrollArea* pdfView_ = nullptr;
    ImageView* picture_ = nullptr;
    ViewPrintFormatter* printFormatter_ = nullptr;
    std::optional<QPointF> touchStart_;
};

} // namespace ui
