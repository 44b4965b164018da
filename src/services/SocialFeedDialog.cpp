/*
 * Builds and runs the compose sheet for a social feed post. show creates a dialog the size of the
 * window; its constructor lays out the sheet with makeSheet, fills the labels from the parameters,
 * shrinks the sheet with fitSheetToText and starts the picture fetch. The share address is built
 * once, at show time, and kept in shareAddress_ for post to hand to the desktop's openURL. Post
 * and Cancel, from the buttons or the keys, both end in finish, which removes the dialog and calls
 * the Finished callback at most once.
 */
#include "services/SocialFeedDialog.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/BoundedReply.h"
#include "platform/ui/Button.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/ServiceAddress.h"
#include "services/SocialLoginDialog.h"
#include "services/WebPicture.h"

#include <QNetworkRequest>

namespace {

constexpr qreal sheetWidth = 480;
constexpr qreal sheetMargin = 16;
constexpr qreal barHeight = 44;
constexpr qreal pictureSide = 90;
constexpr qreal inset = 12;
constexpr qreal maximumTextHeight = 160;
constexpr qreal failureHeight = 32;

// A missing key gives an empty string, and surrounding whitespace is dropped, so a blank value
// counts as empty.
QString text(const QVariantMap& parameters, const char* key)
{
    return parameters.value(QString::fromLatin1(key)).toString().trimmed();
}

ui::Label* makeLabel(const QRectF& frame, const QFont& font, const QColor& colour, int lines)
{
    auto* label = new ui::Label(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setNumberOfLines(lines);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

SocialFeedDialog::SocialFeedDialog(const QRectF& frame, const QUrl& shareAddress, const QVariantMap& parameters,
                                   Finished finished)
    : ui::View(frame), shareAddress_(shareAddress), finished_(std::move(finished))
{
    setBackgroundColor(QColor(0, 0, 0, 110));
    // makeSheet creates the labels, so it must run before any of them is set; until then the label
    // pointers are null.
    ui::View* sheet = makeSheet();
    addSubview(sheet);
    titleLabel_->setText(text(parameters, "name"));
    QStringList lines;
    // Caption first, then description, each on its own line; an empty one adds no blank line, so a
    // caption alone gives one line with no trailing newline.
    for (const char* key : {"caption", "description"}) {
        if (const QString line = text(parameters, key); !line.isEmpty())
            lines.append(line);
    }
    textLabel_->setText(lines.join(u'\n'));
    linkLabel_->setText(text(parameters, "link"));
    // Runs after the text is set, because the fitted height depends on it.
    fitSheetToText(sheet);
    fetchPicture(QUrl(text(parameters, "picture")));
    ui::DialogKeys::attach(this, [this] { post(); }, [this] { cancel(); });
}

// The sheet ends below its text, with room for the line that says the browser refused.
void SocialFeedDialog::fitSheetToText(ui::View* sheet)
{
    QRectF frame = textLabel_->frame();
    // Height of the wrapped text at the label's width, capped at maximumTextHeight; text that
    // needs 220 gets 160.
    frame.setHeight(qMin(maximumTextHeight, textLabel_->sizeThatFits(QSizeF(frame.width(), 0)).height()));
    textLabel_->setFrame(frame);
    // The failure label moves up to sit one inset below the shortened text, keeping the same gap
    // whatever the text height.
    failureLabel_->setFrame(QRectF(inset, frame.bottom() + inset, frame.width(), failureHeight));
    QRectF whole = sheet->frame();
    // Child frames are in sheet coordinates, so the failure label's bottom plus an inset is the
    // sheet's whole height; the sheet keeps its top and width.
    whole.setHeight(failureLabel_->frame().bottom() + inset);
    sheet->setFrame(whole);
}

ui::View* SocialFeedDialog::makeSheet()
{
    // 480 wide on a wide window, otherwise the window less 16 on each side; a 400-wide window
    // gives 368.
    const qreal width = qMin(sheetWidth, bounds().width() - 2 * sheetMargin);
    // Text beside the picture starts at 12 + 90 + 12 = 114.
    const qreal textLeft = inset + pictureSide + inset;
    const qreal textWidth = width - textLeft - inset;
    // Centred horizontally and 80 from the top; the height of the window less 160 is only a
    // starting value that fitSheetToText replaces.
    auto* sheet = new ui::View(QRectF((bounds().width() - width) / 2, 80, width, bounds().height() - 160));
    sheet->setBackgroundColor(Qt::white);
    sheet->setCornerRadius(8);

    auto* bar = new ui::View(QRectF(0, 0, width, barHeight));
    bar->setBackgroundColor(QColor(246, 246, 248));
    sheet->addSubview(bar);
    // The heading leaves 90 on each side for the two 84-wide buttons at x = 4 and x = width − 88.
    ui::Label* heading = makeLabel(QRectF(90, 0, width - 180, barHeight), ui::FontRegistry::boldSystemFont(17),
                                   Qt::black, 1);
    heading->setTextAlignment(ui::TextAlignment::Center);
    heading->setText(ns::localized("SocialFeedTitle"));
    bar->addSubview(heading);
    cancelButton_ = new ui::Button(QRectF(4, 0, 84, barHeight), ui::Button::Type::System);
    cancelButton_->setTitle(ns::localized("Cancel"));
    cancelButton_->addTarget(this, [this](ui::Control*) { cancel(); }, ui::Control::TouchUpInside);
    bar->addSubview(cancelButton_);
    postButton_ = new ui::Button(QRectF(width - 88, 0, 84, barHeight), ui::Button::Type::System);
    postButton_->setTitle(ns::localized("SocialFeedPost"));
    postButton_->titleLabel()->setFont(ui::FontRegistry::boldSystemFont(17));
    postButton_->addTarget(this, [this](ui::Control*) { post(); }, ui::Control::TouchUpInside);
    bar->addSubview(postButton_);

    const qreal top = barHeight + inset;
    pictureView_ = new ui::ImageView(QRectF(inset, top, pictureSide, pictureSide));
    pictureView_->setContentMode(ui::ImageView::ContentMode::ScaleAspectFit);
    pictureView_->setBackgroundColor(QColor(235, 235, 240));
    sheet->addSubview(pictureView_);
    titleLabel_ = makeLabel(QRectF(textLeft, top, textWidth, 44), ui::FontRegistry::boldSystemFont(15), Qt::black, 2);
    sheet->addSubview(titleLabel_);
    linkLabel_ = makeLabel(QRectF(textLeft, top + 46, textWidth, 40), ui::FontRegistry::systemFont(13),
                           QColor(0, 102, 204), 2);
    linkLabel_->setLineBreakMode(ui::Label::LineBreakMode::TruncatingMiddle);
    sheet->addSubview(linkLabel_);
    // The text spans the full width below the picture and starts at the maximum height until
    // fitSheetToText shortens it.
    textLabel_ = makeLabel(QRectF(inset, top + pictureSide + inset, width - 2 * inset, maximumTextHeight),
                           ui::FontRegistry::systemFont(13), QColor(60, 60, 67), 10);
    sheet->addSubview(textLabel_);
    failureLabel_ = makeLabel(QRectF(inset, textLabel_->frame().bottom() + inset, width - 2 * inset, failureHeight),
                              ui::FontRegistry::systemFont(13), QColor(200, 30, 30), 2);
    failureLabel_->setText(ns::localized("SocialFeedNotOpened"));
    // Hidden until a post fails; fitSheetToText reserves its space anyway, so showing it needs no
    // new layout.
    failureLabel_->setHidden(true);
    sheet->addSubview(failureLabel_);
    return sheet;
}

SocialFeedDialog* SocialFeedDialog::show(ui::View* window, const QString& action, const QString& applicationId,
                                         const QVariantMap& parameters, Finished finished)
{
    if (!window) {
        finished(false);
        return nullptr;
    }
    // The share address is built here, from the same parameters the labels show.
    auto* dialog = new SocialFeedDialog(window->bounds(), shareAddress(action, applicationId, parameters), parameters,
                                        std::move(finished));
    window->addSubview(dialog);
    return dialog;
}

// Each value is encoded whole, so that the delimiters in a link or a text stay inside it.
QUrl SocialFeedDialog::shareAddress(const QString& action, const QString& applicationId, const QVariantMap& parameters)
{
    // The three fixed keys overwrite any caller parameter of the same name; QVariantMap iterates
    // in key order, so the query comes out sorted by key.
    QVariantMap query = parameters;
    query.insert(QStringLiteral("app_id"), applicationId);
    query.insert(QStringLiteral("redirect_uri"), SocialLoginDialog::redirectAddress().toString(QUrl::FullyEncoded));
    query.insert(QStringLiteral("display"), QStringLiteral("page"));
    QByteArrayList pairs;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        pairs.append(QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString()));
    QUrl address = ServiceAddress::onHost(QStringLiteral("socialWebHost"), QString::fromLatin1(actionPath) + action);
    // The joined query is handed over as an already encoded string, so its percent escapes are
    // kept as written.
    address.setQuery(QString::fromLatin1(pairs.join('&')), QUrl::StrictMode);
    return address;
}

// On the main thread as it arrives, so that a sheet that goes takes its request along.
void SocialFeedDialog::fetchPicture(const QUrl& address)
{
    // Anything that is not a web address is not fetched and leaves the grey placeholder.
    if (!WebPicture::isWebAddress(address))
        return;
    QNetworkRequest request(address);
    // The transfer timeout ends a stalled download, while WebPicture::limits bounds the reply as a
    // whole.
    request.setTransferTimeout(WebPicture::idleTimeoutMilliseconds);
    // Parented to the dialog, so a dialog deleted mid-fetch deletes the pending reply with it.
    auto* picture = new ns::BoundedReply(network_.get(request), WebPicture::limits, this);
    connect(picture, &ns::BoundedReply::finished, this, [this, picture] {
        // A failed or over-limit reply leaves the placeholder; in both cases the reply is deleted
        // once it has finished.
        if (picture->succeeded())
            pictureView_->setImage(ui::Image::fromData(picture->data()));
        picture->deleteLater();
    });
}

void SocialFeedDialog::post()
{
    // When openURL returns false, the sheet stays open with the failure label showing and Finished
    // is not called, so the user can try again or cancel.
    if (!ui::Desktop::current().openURL(shareAddress_.toString(QUrl::FullyEncoded))) {
        failureLabel_->setHidden(false);
        return;
    }
    finish(true);
}

void SocialFeedDialog::cancel()
{
    finish(false);
}

// Told once; the sheet goes at once.
void SocialFeedDialog::finish(bool posted)
{
    // Removal and deferred deletion come before the callback, so a callback that opens a new sheet
    // finds this one already gone; the object itself lives on until the event loop deletes it.
    removeFromSuperview();
    deleteLater();
    // std::exchange empties finished_ first, so a second post or cancel before deletion calls
    // nothing.
    if (Finished finished = std::exchange(finished_, nullptr))
        finished(posted);
}
