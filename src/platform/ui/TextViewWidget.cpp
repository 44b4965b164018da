/*
 * The Qt editor inside a text view, which hands its host the parts of editing the host owns. Each
 * event passes through handled(), which counts how deeply events nest and, once the outermost one
 * returns, asks the host to report what the user changed. Keys are refused while the host does not
 * take them. The undo keys go to the host, and every other key first lets the host call
 * separateCaretLines(). Paste and copy go through the host's text, and the wheel scrolls the host.
 * Nothing reaches the host before the constructor sets host_, and nothing after detach().
 */
#include "platform/ui/TextViewWidget.h"

#include "platform/ui/TextView.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace ui {

namespace {

constexpr int wheelStep = 120;  // one notch of a mouse wheel
// Lines scrolled by one notch; see the derivation in wheelEvent.
constexpr int linesPerNotch = 3;

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TextViewWidget::TextViewWidget(TextView* host) : QPlainTextEdit(host)
{
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setViewportMargins(horizontalPadding, 0, horizontalPadding, 0);
    host_ = host;  // only now: the events above come while the host is still being built
}

template <typename Handle>
bool TextViewWidget::handled(Handle handle)
{
    // Events nest when Qt handles one inside another. The depth ensures only the outermost event
    // triggers a report, after all nested work is done.
    ++eventDepth_;
    const bool result = handle();
    // host_ is null during construction and after detach(); then there is nobody to report to.
    if (--eventDepth_ == 0 && host_)
        host_->reportUserChanges();
    return result;
}

bool TextViewWidget::event(QEvent* event)
{
    return handled([this, event] { return QPlainTextEdit::event(event); });
}

bool TextViewWidget::viewportEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    // The host hears about a press before Qt moves the caret for it.
    if (host_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick))
        host_->touched();
    return handled([this, event] { return QPlainTextEdit::viewportEvent(event); });
}

bool TextViewWidget::takesKeys() const
{
    return host_ && host_->takesKeys();
}

void TextViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (!takesKeys()) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        host_->runUndo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        host_->runRedo();
        return;
    }
    // This runs for every key the editor types, after the undo keys have been taken out.
    host_->separateCaretLines();
    // The keypad modifier alone is left alone because keypad Enter carries it without any key
    // being held.
    if (isEnter(event) && event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        // Shift+Enter would insert a line separator: every Enter types the same line feed.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QPlainTextEdit::keyPressEvent(&plain);
        return;
    }
    // After the caret is moved past a soft break, the base class deletes the real character beyond
    // it.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        stepOverSoftBreak(event->key() == Qt::Key_Backspace);
    QPlainTextEdit::keyPressEvent(event);
}

// A soft break is no character: Backspace and Delete take the one beyond it.
void TextViewWidget::stepOverSoftBreak(bool backwards)
{
    QTextCursor cursor = textCursor();
    // With a selection, Backspace and Delete remove the selection, so the caret stays where it is.
    if (cursor.hasSelection())
        return;
    // Backspace looks at the character before the caret, and Delete at the one after it. For
    // example, with the caret at 10 and a soft break at 9, Backspace moves the caret to 9, and the
    // base class then deletes character 8.
    const int beyond = backwards ? cursor.position() - 1 : cursor.position();
    if (beyond < 0 || !host_->isSoftBreakAt(beyond))
        return;
    cursor.setPosition(backwards ? beyond : beyond + 1);
    setTextCursor(cursor);
}

void TextViewWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (!takesKeys())
        return;
    // separateCaretLines() runs once, when a composition starts, and not on each pre-edit update.
    if (!composing_)
        host_->separateCaretLines();
    // This is set before the base class applies the event, so isComposing() already holds the new
    // state during it. A commit with empty pre-edit ends the composition.
    composing_ = !event->preeditString().isEmpty();
    QPlainTextEdit::inputMethodEvent(event);
}

void TextViewWidget::wheelEvent(QWheelEvent* event)
{
    if (!host_ || !host_->isScrollEnabled()) {
        event->ignore();
        return;
    }
    QPointF delta = event->pixelDelta();
    // A device without pixel deltas gets lines per notch. For example, an angle delta of 120 with
    // a line pitch of 17 gives 120 / 120 * 3 * 17 = 51 points.
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / wheelStep * linesPerNotch * host_->linePitch();
    // The delta is negated because a positive wheel delta, the wheel turned away from the user,
    // moves toward the top and so lowers the offset.
    host_->scrollByUser(-delta);
    event->accept();
}

bool TextViewWidget::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void TextViewWidget::insertFromMimeData(const QMimeData* source)
{
    // Only the plain text is inserted, and it goes through the host.
    if (host_ && source->hasText())
        host_->pasteText(source->text());
}

QMimeData* TextViewWidget::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    // A detached widget hands out empty data.
    if (host_)
        data->setText(host_->selectedExactText());
    return data;
}

} // namespace ui
