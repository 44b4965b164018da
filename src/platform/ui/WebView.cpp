/*
 * Shows one local file inside a view and reports the load to a delegate. loadRequest schedules
 * startLoad, which schedules finishLoad on a later turn, both through pendingStep_. finishLoad
 * clears the old content, and show builds a text browser, PDF view or image view from the path's
 * MIME type. Presses and releases on the content and on the app's subviews arrive through the
 * event filter or the view's own mouse handlers, and touchBegan and touchEnded pair them into
 * taps. printPages prints whichever kind is shown.
 */
#include "platform/ui/WebView.h"

#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UniformType.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/HtmlNesting.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LocalTextBrowser.h"
#include "platform/ui/PdfLibrary.h"
#include "platform/ui/TextDocumentPrinting.h"
#include "platform/ui/ViewPrintFormatter.h"
#include "platform/ui/WebPageDecoder.h"
#include "platform/ui/WebViewDelegate.h"

#include <QImageReader>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>

#include <memory>

namespace ui {

namespace {

// A release within 10 points of the press on both axes is a tap: a move of (6, -9) is one, a move
// of (11, 0) is not.
constexpr qreal tapSlop = 10;
constexpr qreal htmlFontSize = 16;

// Qt's text engine puts a picture that follows a closed block onto that block's last
// line; a browser starts an anonymous block for it. An unclosed paragraph without
// margins, which the next block closes, stands in for that anonymous block.
QString startLinesAfterBlocks(const QString& html)
{
    static const QRegularExpression pictureAfterBlock(
        QStringLiteral("(</(?:p|div|h[1-6]|ul|ol|dl|table|blockquote|pre|center|address)\\s*>\\s*)(<img\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = html;
    // Only an img tag right after one of these closing tags, with nothing but whitespace between,
    // changes: "</p> <img src=a>" becomes "</p> <p style="margin:0"><img src=a>".
    result.replace(pictureAfterBlock, QStringLiteral("\\1<p style=\"margin:0\">\\2"));
    return result;
}

constexpr qreal plainTextFontSize = 13;
// A page's lengths are CSS pixels, 96 to the inch, as browsers print them.
constexpr qreal cssPixelsPerInch = 96;
constexpr qreal pointsPerInch = 72;
// PDF pages are rendered at 300 dots per inch of their printed size: a page placed 200 points wide
// is rendered 200 × 300 / 72 ≈ 833 pixels wide.
constexpr qreal pdfPrintDotsPerInch = 300;

bool isOfType(const QMimeType& type, const char* name)
{
    // True for the named type itself, for an alias of it and for any type inheriting from it, so
    // every subtype of text/plain counts as plain text.
    return type.inherits(QString::fromLatin1(name));
}

WebView::LoadError failure(WebView::LoadError::Code code, const QString& description)
{
    return WebView::LoadError{code, description};
}

} // namespace

WebView::ContentKind WebView::kindForMimeType(const QString& mimeType)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (!type.isValid())
        return ContentKind::None;
    // The order matters: HTML and rich text also inherit text/plain, and so may a readable picture
    // type, so all of them are settled before the plain-text test at the end.
    if (isOfType(type, "text/html") || isOfType(type, "application/xhtml+xml"))
        return ContentKind::Html;
    // Rich text passes for text in the MIME database, but Qt cannot read it.
    if (isOfType(type, "text/rtf") || isOfType(type, "application/rtf"))
        return ContentKind::None;
    if (isOfType(type, "application/pdf"))
        return ContentKind::Pdf;
    if (QImageReader::supportedMimeTypes().contains(type.name().toLatin1()))
        return ContentKind::Picture;
    if (isOfType(type, "text/plain"))
        return ContentKind::PlainText;
    return ContentKind::None;
}

WebView::WebView(const QRectF& frame) : View(frame)
{
    setBackgroundColor(Qt::white);
}

WebView::~WebView()
{
    // Cancels any load step still scheduled, so none is left waiting on this view.
    pendingStep_.cancel();
    // The PDF's view goes before its pages.
    clearContent();
}

void WebView::loadRequest(const QUrl& url)
{
    // The earlier load's steps are cancelled and its delegate calls never come; the old content
    // stays on screen until finishLoad clears it.
    stopLoading();
    url_ = url;
    loading_ = true;
    const QPointer<WebView> self(this);
    // A delay of 0 runs startLoad on a later scheduler turn, after loadRequest has returned, so
    // the delegate never hears of a load inside the call that began it.
    pendingStep_ = ns::Scheduler::performAfterDelay(0, [self] {
        if (self)
            self->startLoad();
    });
}

void WebView::stopLoading()
{
    pendingStep_.cancel();
    loading_ = false;
}

void WebView::startLoad()
{
    if (delegate_)
        delegate_->webViewDidStartLoad(*this);
    const QPointer<WebView> self(this);
    pendingStep_ = ns::Scheduler::performAfterDelay(0, [self] {
        if (self)
            self->finishLoad();
    });
}

void WebView::finishLoad()
{
    // loading_ drops before the delegate is called, so isLoading is false inside did-finish and
    // did-fail.
    loading_ = false;
    // The old content goes only now, so a failed load leaves the view empty rather than still
    // showing the previous file.
    clearContent();
    // Only file URLs reach show; any other URL fails with NotLocal without touching the file
    // system.
    const std::optional<LoadError> error = url_.isLocalFile()
        ? show(ns::PathString::fromFileURL(url_))
        : failure(LoadError::Code::NotLocal, QStringLiteral("Only files of this device are shown"));
    layoutSubviews();
    if (!delegate_)
        return;
    if (error)
        delegate_->webViewDidFailLoad(*this, *error);
    else
        delegate_->webViewDidFinishLoad(*this);
}

std::optional<WebView::LoadError> WebView::show(const QString& path)
{
    const std::optional<ns::FileAttributes> item = ns::FileAttributes::ofItemAtPath(path);
    if (!item || item->isDirectory())
        return failure(LoadError::Code::FileNotFound, QStringLiteral("The file does not exist"));
    // A link, FIFO or device is never opened, whatever its name says it holds.
    if (item->type != ns::FileAttributes::Type::Regular)
        return failure(LoadError::Code::Unreadable, QStringLiteral("The file cannot be read"));
    switch (kindForMimeType(ns::UniformType::preferredMimeTypeForFileName(path))) {
    case ContentKind::Html:
        return showText(path, true);
    case ContentKind::PlainText:
        return showText(path, false);
    case ContentKind::Pdf:
        return showPdf(path);
    case ContentKind::Picture:
        return showPicture(path);
    case ContentKind::None:
        break;
    }
    return failure(LoadError::Code::CannotShowType, QStringLiteral("Files of this type cannot be shown"));
}

std::optional<WebView::LoadError> WebView::showText(const QString& path, bool html)
{
    // A file that readAll cannot return within maximumTextFileSize fails here as Unreadable,
    // before any decoding.
    const std::optional<QByteArray> read = ns::RegularFile::readAll(path, maximumTextFileSize);
    if (!read)
        return failure(LoadError::Code::Unreadable, QStringLiteral("The file cannot be read"));
    const QByteArray& bytes = *read;
    // Only HTML is decoded and reworked here; plain text is decoded later with decodePlainText,
    // which never reads a meta tag.
    const QString page = html ? startLinesAfterBlocks(WebPageDecoder::decodeHtml(bytes)) : QString();
    // Checked before any browser exists, so a refused page leaves nothing behind and the rich-text
    // engine never sees it.
    if (const QString refusal = HtmlNesting::refusalOf(page); !refusal.isEmpty())
        return failure(LoadError::Code::TooComplex, refusal);
    browser_ = new LocalTextBrowser(this);
    browser_->setFrameShape(QFrame::NoFrame);
    // Pictures and style sheets are looked up in the file's own folder, and the base URL resolves
    // relative references against the file.
    browser_->setResourceFolder(ns::PathString::deletingLastPathComponent(path));
    QTextDocument* document = browser_->document();
    document->setBaseUrl(QUrl::fromLocalFile(path));
    if (html) {
        document->setDefaultFont(*FontRegistry::fontWithName(QStringLiteral("Times"), htmlFontSize));
        browser_->setHtml(page);
    } else {
        document->setDefaultFont(*FontRegistry::fontWithName(QStringLiteral("Courier"), plainTextFontSize));
        browser_->setPlainText(WebPageDecoder::decodePlainText(bytes));
    }
    // Clicks land on the viewport, not on the browser itself, so the viewport is what the filter
    // watches.
    browser_->viewport()->installEventFilter(this);
    browser_->show();
    kind_ = html ? ContentKind::Html : ContentKind::PlainText;
    return std::nullopt;
}

std::optional<WebView::LoadError> WebView::showPdf(const QString& path)
{
    pdf_ = PdfLibrary::open(path);
    if (!pdf_)
        return failure(LoadError::Code::Unreadable, QStringLiteral("The PDF cannot be read"));
    // The PDF view is a child widget of this view; clearContent deletes it before resetting pdf_.
    pdfView_ = pdf_->makeView(this);
    pdfView_->viewport()->installEventFilter(this);
    pdfView_->show();
    kind_ = ContentKind::Pdf;
    return std::nullopt;
}

std::optional<WebView::LoadError> WebView::showPicture(const QString& path)
{
    const Image image = Image::fromFile(path);
    if (image.isNull())
        return failure(LoadError::Code::Unreadable, QStringLiteral("The picture cannot be read"));
    // The picture is the one subview the filter leaves unwatched, so its touches reach the view's
    // own mouse handlers.
    picture_ = new ImageView(bounds());
    picture_->setImage(image);
    addSubview(picture_);
    kind_ = ContentKind::Picture;
    return std::nullopt;
}

// Also drops a half-finished touch, so a press on the old content cannot pair with a release on
// the new.
void WebView::clearContent()
{
    delete browser_;
    browser_ = nullptr;
    delete pdfView_;
    pdfView_ = nullptr;
    pdf_.reset();
    delete picture_;
    picture_ = nullptr;
    kind_ = ContentKind::None;
    touchStart_.reset();
}

QAbstractScrollArea* WebView::scrollArea() const
{
    // A browser and a PDF view never exist at once, since every load clears the old content first;
    // a picture has no scroll area.
    if (browser_)
        return browser_;
    return pdfView_;
}

void WebView::layoutSubviews()
{
    const QRectF area(QPointF(0, 0), bounds().size());
    if (QAbstractScrollArea* scrolling = scrollArea())
        scrolling->setGeometry(area.toRect());
    if (picture_) {
        picture_->setFrame(area);
        const QSizeF size = picture_->image().size();
        const bool fits = size.width() <= area.width() && size.height() <= area.height();
        // A picture that fits is shown centred at its own size; one larger on either axis is
        // scaled down with its aspect kept, so 400×300 in a 320×480 view becomes 320×240.
        picture_->setContentMode(fits ? ImageView::ContentMode::Center : ImageView::ContentMode::ScaleAspectFit);
    }
}

QString WebView::displayedText() const
{
    return browser_ ? browser_->toPlainText() : QString();
}

int WebView::pageCount() const
{
    return pdf_ ? pdf_->pageCount() : 0;
}

QPointF WebView::contentOffset() const
{
    const QAbstractScrollArea* area = scrollArea();
    // Without a scroll area, that is for a picture or for nothing, the offset is (0, 0) and
    // setContentOffset does nothing.
    return area ? QPointF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()) : QPointF();
}

void WebView::setContentOffset(const QPointF& offset)
{
    if (QAbstractScrollArea* area = scrollArea()) {
        // Scroll bars take whole values, so an offset of 10.6 scrolls to 11, and a value past the
        // bar's range is clamped to it.
        area->horizontalScrollBar()->setValue(qRound(offset.x()));
        area->verticalScrollBar()->setValue(qRound(offset.y()));
    }
}

ViewPrintFormatter* WebView::viewPrintFormatter()
{
    // Made on first use, with this view as both its QObject parent and its Printable, so it is
    // deleted with the view.
    if (!printFormatter_)
        printFormatter_ = new ViewPrintFormatter(this, this);
    return printFormatter_;
}

// A touch passed up through several watched widgets, or left to the view itself, is
// still the one touch.
void WebView::touchBegan(const QPointF& point)
{
    // A second press before a release is ignored and the first press point is kept.
    if (touchStart_)
        return;
    touchStart_ = point;
    if (delegate_)
        delegate_->webViewTouchBegan(*this);
}

void WebView::touchEnded(const QPointF& point)
{
    if (!touchStart_)
        return;
    const QPointF moved = point - *touchStart_;
    // Cleared before the slop test, so a move too long for a tap still ends the touch.
    touchStart_.reset();
    if (qAbs(moved.x()) > tapSlop || qAbs(moved.y()) > tapSlop)
        return;
    // Told once the content has had the touch, as a tap recogniser does, so that the
    // delegate may change or remove the view.
    const QPointer<WebView> self(this);
    // Not stored in pendingStep_, so stopLoading and a new load leave a tap already on its way
    // untouched; the delegate is read again when it runs.
    ns::Scheduler::performAfterDelay(0, [self] {
        if (self && self->delegate_)
            self->delegate_->webViewDidTap(*self);
    });
}

void WebView::subviewOrderChanged()
{
    View::subviewOrderChanged();
    // Every subview but the picture, and every widget inside each one at this moment, is watched;
    // widgets added inside a subview later are not watched until the order changes again.
    for (View* subview : subviews()) {
        if (subview != picture_)
            watchTouches(subview);
    }
}

void WebView::watchTouches(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool WebView::isWatchedSubview(const QObject* object) const
{
    for (const View* subview : subviews()) {
        // isAncestorOf covers widgets nested at any depth inside a subview.
        if (subview != picture_ && (object == subview || subview->isAncestorOf(qobject_cast<const QWidget*>(object))))
            return true;
    }
    return false;
}

// The content's own widgets, and the app's subviews, get the touches first; the view
// only watches them.
bool WebView::eventFilter(QObject* watched, QEvent* event)
{
    const QAbstractScrollArea* area = scrollArea();
    const bool press = event->type() == QEvent::MouseButtonPress;
    // The filter never consumes an event: after noting the touch, everything goes on through
    // View::eventFilter to its target.
    if ((press || event->type() == QEvent::MouseButtonRelease)
        && ((area && watched == area->viewport()) || isWatchedSubview(watched))) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Mapped into this view's coordinates, so a press on the viewport and a release on a
            // subview are measured in one space.
            const QPointF point = static_cast<QWidget*>(watched)->mapTo(this, mouse->position());
            if (press)
                touchBegan(point);
            else
                touchEnded(point);
        }
    }
    return View::eventFilter(watched, event);
}

// A picture, or nothing, takes no touches of its own: they reach the view itself. A
// touch that the scrolling content or a subview left unhandled was seen by the filter
// already.
void WebView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !scrollArea())
        touchBegan(event->position());
    // Accepting keeps the press from going on to the parent widget.
    event->accept();
}

void WebView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !scrollArea())
        touchEnded(event->position());
    event->accept();
}

int WebView::printPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const
{
    switch (kind_) {
    case ContentKind::Html:
    case ContentKind::PlainText:
        return printText(painter, device, area);
    case ContentKind::Pdf:
        return printPdf(painter, device, area);
    case ContentKind::Picture:
        return printPicture(painter, area);
    case ContentKind::None:
        break;
    }
    return 0;
}

int WebView::printText(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const
{
    // Passed so that a page's CSS pixels print at 96 to the inch: 960 pixels make 10 inches, or
    // 720 points.
    return TextDocumentPrinting::printPages(*browser_->document(), painter, device, area, cssPixelsPerInch);
}

int WebView::printPdf(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const
{
    const int pages = pdf_->pageCount();
    for (int index = 0; index < pages; ++index) {
        // The device already stands on a fresh page, so a new one is begun before every PDF page
        // but the first.
        if (index > 0)
            device.newPage();
        // Each page is fitted to the area with its aspect kept: a 612×792-point page in a 540×720
        // area scales by 540 / 612 ≈ 0.88 to about 540×699.
        const QRectF target = ImageView::placement(pdf_->pagePointSize(index), area, ImageView::ContentMode::ScaleAspectFit);
        const QSize pixels = (target.size() * pdfPrintDotsPerInch / pointsPerInch).toSize();
        painter.drawImage(target, pdf_->render(index, pixels));
    }
    return pages;
}

int WebView::printPicture(QPainter& painter, const QRectF& area) const
{
    const Image image = picture_->image();
    // Unlike on screen, where a fitting picture keeps its size, printing places it with
    // ScaleAspectFit, on one page.
    image.draw(painter, ImageView::placement(image.size(), area, ImageView::ContentMode::ScaleAspectFit));
    return 1;
}

} // namespace ui
