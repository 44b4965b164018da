/*
 * Supplies the blocking delegate used by ORVAAlertView; it carries the alert type that decides
 * whether a text field's entry is trimmed, and on an answer it drops the alert from the alert
 * registry.
 */
#include "kit/ORVAAlertViewDelegate.h"

#include "kit/ORVAAlertView.h"
#include "platform/ui/TextField.h"

namespace {

constexpr qint32 addFolderType = 1;

// Spaces and tabs only: a folder name may not start or end with them.
QString trimmedOfBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // For example, "\t ab c " gives "ab c", and a text of blanks only gives an empty string.
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

ORVAAlertViewDelegate::ORVAAlertViewDelegate(QEventLoop* currentLoop) : ORVAAlertViewDelegate(currentLoop, 0) {}

ORVAAlertViewDelegate::ORVAAlertViewDelegate(QEventLoop* currentLoop, qint32 alertViewType)
    : AlertViewBlockingDelegate(currentLoop, ORVAAlertView::textFieldTag), orvaAlertViewType_(alertViewType)
{
}

void ORVAAlertViewDelegate::prepareField(ui::TextField& field)
{
    // Only the add-folder type rewrites the field, so the text read afterwards is the trimmed one.
    if (orvaAlertViewType_ == addFolderType)
        field.setText(trimmedOfBlanks(field.text()));
}

void ORVAAlertViewDelegate::answered(ui::AlertView& alertView)
{
    ORVAAlertView::removeShowingAlertView(&alertView);
}
