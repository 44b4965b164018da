/*
 * Drives a widget's input-method handling directly with events: growing pre-edit events first,
 * then one commit event.
 */
#include "InputMethodTyping.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

void composeThroughInputMethod(QWidget* widget, const QString& preedit)
{
    // For "abc" it sends "a", "ab" and "abc", each with a one-wide caret after the last shown
    // unit. Units are UTF-16, so a surrogate pair first arrives as its lone first half.
    for (qsizetype shown = 1; shown <= preedit.size(); ++shown) {
        const QList<QInputMethodEvent::Attribute> caret{{QInputMethodEvent::Cursor, int(shown), 1, QVariant()}};
        QInputMethodEvent composing(preedit.left(shown), caret);
        QApplication::sendEvent(widget, &composing);
    }
}

void commitThroughInputMethod(QWidget* widget, const QString& commit)
{
    // An event with no pre-edit text and only a commit string ends the composition and inserts the
    // commit in its place.
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QApplication::sendEvent(widget, &committing);
}

void typeThroughInputMethod(QWidget* widget, const QString& preedit, const QString& commit)
{
    composeThroughInputMethod(widget, preedit);
    commitThroughInputMethod(widget, commit);
}
