#include "platform/ui/MailComposeForm.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WidgetView.h"

#include <QTextEdit>

namespace ui {

namespace {

constexpr qreal margin = 15;
constexpr qreal captionWidth = 70;
const QColor captionGrey(142, 142, 147);
const QColor separatorGrey(200, 199, 204);

View* separator(View* page, qreal y)
{
    auto* line = new View(QRectF(margin, y, page->bounds().width() - margin, 1));
    line->setBackgroundColor(separatorGrey);
    line->setAutoresizingMask(View::FlexibleWidth);
    page->addSubview(line);
    return line;
}

} // namespace

MailComposeForm::MailComposeForm(QObject* parent) : ViewController(parent)
{
    setTitle(QStringLiteral("New Message"));
}

TextField* MailComposeForm::addRow(View* page, int row, const QString& caption)
{
    const qreal top = row * rowHeight;
    auto* label = new Label(QRectF(margin, top, captionWidth, rowHeight));
    label->setText(caption);
    label->setTextColor(captionGrey);
    label->setFont(FontRegistry::systemFont(15));
    page->addSubview(label);
    auto* field = new TextField(QRectF(margin + captionWidth, top, page->bounds().width() - 2 * margin - captionWidth, rowHeight));
    field->setFont(FontRegistry::systemFont(15));
    field->setAutoresizingMask(View::FlexibleWidth);
    page->addSubview(field);
    separator(page, top + rowHeight - 1);
    return field;
}

void MailComposeForm::loadView()
{
    auto* page = new View(DeviceProfile::current().bounds());
    page->setBackgroundColor(Qt::white);
    to_ = addRow(page, 0, QStringLiteral("To:"));
    cc_ = addRow(page, 1, QStringLiteral("Cc:"));
    subject_ = addRow(page, 2, QStringLiteral("Subject:"));
    attachments_ = new Label(QRectF(margin, 3 * rowHeight, page->bounds().width() - 2 * margin, rowHeight));
    attachments_->setTextColor(captionGrey);
    attachments_->setFont(FontRegistry::systemFont(14));
    attachments_->setLineBreakMode(Label::LineBreakMode::TruncatingMiddle);
    attachments_->setAutoresizingMask(View::FlexibleWidth);
    attachments_->setHidden(true);
    page->addSubview(attachments_);
    body_ = new QTextEdit;
    body_->setFrameShape(QFrame::NoFrame);
    body_->setFont(FontRegistry::systemFont(16));
    bodyView_ = new WidgetView(body_);
    bodyView_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    page->addSubview(bodyView_);
    setView(page);
    layoutRows();
}

void MailComposeForm::setAttachmentNames(const QStringList& names)
{
    view();
    attachments_->setText(names.join(QStringLiteral(", ")));
    attachments_->setHidden(names.isEmpty());
    layoutRows();
}

void MailComposeForm::layoutRows()
{
    const QRectF page = view()->bounds();
    const qreal top = (attachments_->isHidden() ? 3 : 4) * rowHeight;
    bodyView_->setFrame(QRectF(margin / 2, top, page.width() - margin, qMax<qreal>(0, page.height() - top)));
}

} // namespace ui
