/*
 * Builds the compose page in loadView: three captioned rows of fixed height stacked from the top,
 * two notes that start hidden (the address problem, then the attachment names), and the body
 * editor wrapped in a view. The two setters make sure the page exists, update a note's text and
 * visibility, then call layoutRows. layoutRows stacks only the visible notes under the third row
 * and gives the body whatever height is left. Fields, notes and body all stretch with the page's
 * width.
 */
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
const QColor problemRed(255, 59, 48);

// A one-point line from the left margin to the page's right edge, with no inset on the right, that
// stretches with the page.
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
    // Rows stack by index: with rowHeight 44, row 2 (Subject) starts at y 88.
    const qreal top = row * rowHeight;
    auto* label = new Label(QRectF(margin, top, captionWidth, rowHeight));
    label->setText(caption);
    label->setTextColor(captionGrey);
    label->setFont(FontRegistry::systemFont(15));
    page->addSubview(label);
    // The field starts after the caption and stops a margin short of the right edge, so on a
    // 320-wide page it is 320 − 30 − 70 = 220 wide.
    auto* field = new TextField(QRectF(margin + captionWidth, top, page->bounds().width() - 2 * margin - captionWidth, rowHeight));
    field->setFont(FontRegistry::systemFont(15));
    field->setAutoresizingMask(View::FlexibleWidth);
    page->addSubview(field);
    // The separator takes the row's last point, so row 0's line sits at y 43.
    separator(page, top + rowHeight - 1);
    return field;
}

// A line under the fields, hidden until it has something to say.
Label* MailComposeForm::addNote(View* page, const QColor& color)
{
    // Notes start where a fourth row would (y 132); layoutRows moves them once any are shown.
    auto* note = new Label(QRectF(margin, 3 * rowHeight, page->bounds().width() - 2 * margin, rowHeight));
    note->setTextColor(color);
    note->setFont(FontRegistry::systemFont(14));
    note->setLineBreakMode(Label::LineBreakMode::TruncatingMiddle);
    note->setAutoresizingMask(View::FlexibleWidth);
    note->setHidden(true);
    page->addSubview(note);
    return note;
}

void MailComposeForm::loadView()
{
    auto* page = new View(DeviceProfile::current().bounds());
    page->setBackgroundColor(Qt::white);
    to_ = addRow(page, 0, QStringLiteral("To:"));
    cc_ = addRow(page, 1, QStringLiteral("Cc:"));
    subject_ = addRow(page, 2, QStringLiteral("Subject:"));
    problem_ = addNote(page, problemRed);
    attachments_ = addNote(page, captionGrey);
    body_ = new QTextEdit;
    body_->setFrameShape(QFrame::NoFrame);
    body_->setFont(FontRegistry::systemFont(16));
    bodyView_ = new WidgetView(body_);
    bodyView_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    page->addSubview(bodyView_);
    setView(page);
    // Needed here because the body has no frame until layoutRows gives it one.
    layoutRows();
}

void MailComposeForm::setAttachmentNames(const QStringList& names)
{
    // Called only so that the page, and with it attachments_, exists before it is used.
    view();
    attachments_->setText(names.join(QStringLiteral(", ")));
    // An empty list hides the note.
    attachments_->setHidden(names.isEmpty());
    layoutRows();
}

void MailComposeForm::setAddressProblem(const QString& text)
{
    view();
    problem_->setText(text);
    problem_->setHidden(text.isEmpty());
    layoutRows();
}

void MailComposeForm::layoutRows()
{
    const QRectF page = view()->bounds();
    qreal top = 3 * rowHeight;
    // Visible notes take successive rows from y 132 in this order: with only attachments shown
    // they sit at 132 and the body starts at 176; with both shown the body starts at 220.
    for (Label* note : {problem_, attachments_}) {
        if (note->isHidden())
            continue;
        note->setFrame(QRectF(margin, top, page.width() - 2 * margin, rowHeight));
        top += rowHeight;
    }
    // The body is inset by half a margin on each side and takes the height that is left, clamped
    // at zero when the notes run past a short page.
    bodyView_->setFrame(QRectF(margin / 2, top, page.width() - margin, qMax<qreal>(0, page.height() - top)));
}

} // namespace ui
