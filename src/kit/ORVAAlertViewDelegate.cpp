#include "kit/ORVAAlertViewDelegate.h"

#include "kit/ORVAAlertView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

#include <QEventLoop>

namespace {

constexpr qint32 addFolderType = 1;

ui::TextField* textFieldOf(ui::AlertView& alertView)
{
    return qobject_cast<ui::TextField*>(alertView.viewWithTag(ORVAAlertView::textFieldTag));
}

// Spaces and tabs only: a folder name may not start or end with them.
QString trimmedOfBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

ORVAAlertViewDelegate::ORVAAlertViewDelegate(QEventLoop* currentLoop) : ORVAAlertViewDelegate(currentLoop, 0) {}

ORVAAlertViewDelegate::ORVAAlertViewDelegate(QEventLoop* currentLoop, qint32 alertViewType)
    : currentLoop_(currentLoop), orvaAlertViewType_(alertViewType)
{
}

QString ORVAAlertViewDelegate::text() const
{
    const QMutexLocker lock(&textMutex_);
    return text_;
}

void ORVAAlertViewDelegate::setText(const QString& text)
{
    const QMutexLocker lock(&textMutex_);
    text_ = text;
}

void ORVAAlertViewDelegate::takeFieldText(ui::AlertView& alertView)
{
    ui::TextField* field = textFieldOf(alertView);
    if (!field)
        return;
    if (orvaAlertViewType_ == addFolderType)
        field->setText(trimmedOfBlanks(field->text()));
    field->setDelegate(nullptr);
    const QString entered = field->text();
    setText(entered.isEmpty() ? QString() : entered);
}

void ORVAAlertViewDelegate::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    takeFieldText(alertView);
    setIndex(quint64(buttonIndex));
    ORVAAlertView::removeShowingAlertView(&alertView);
    if (currentLoop_)
        currentLoop_->quit();
}

void ORVAAlertViewDelegate::moveAlert(ui::AlertView* alert)
{
    if (!alert)
        return;
    if (ui::TextField* field = textFieldOf(*alert))
        field->becomeFirstResponder();
}
