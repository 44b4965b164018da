/*
 * Shared helpers for the text view tests: a delegate that counts changes and keeps the text at
 * each one, a log of keyboard notifications, and the fixture that puts the view in the window,
 * sends keys to its editor widget and measures lines and their positions.
 */
#include "TextViewTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTest>

void RecordingTextViewDelegate::textViewDidChange(ui::TextView& view)
{
    ++changes;
    // Snapshots are appended in change order, one per change.
    textsAtChange.append(view.text());
}

KeyboardNotificationLog::KeyboardNotificationLog()
{
    for (const QString& name : {ui::Keyboard::willShowNotification, ui::Keyboard::didShowNotification,
                                ui::Keyboard::willHideNotification, ui::Keyboard::didHideNotification}) {
        // All four observers are registered under this object's address, so the destructor's
        // single removeObserver drops them all.
        ns::NotificationCenter::defaultCenter().addObserver(
            static_cast<const void*>(this), name, nullptr, [this](const ns::Notification& notification) {
                const QVariantMap info = notification.userInfo();
                // A key missing from the user info gives a null rectangle or 0.
                entries.append({notification.name(), info.value(ui::Keyboard::frameBeginUserInfoKey).toRectF(),
                                info.value(ui::Keyboard::frameEndUserInfoKey).toRectF(),
                                info.value(ui::Keyboard::animationDurationUserInfoKey).toDouble()});
            });
    }
}

KeyboardNotificationLog::~KeyboardNotificationLog()
{
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

QStringList KeyboardNotificationLog::names() const
{
    QStringList list;
    for (const Entry& entry : entries)
        list.append(entry.name);
    return list;
}

void TextViewTest::SetUp()
{
    window->addSubview(view);
    // Set after the view is in the window, so changes made by each test are recorded.
    view->setDelegate(&delegate);
}

void TextViewTest::type(const QString& keys)
{
    // Keys go to the editor widget, where the view's key handling is exercised.
    QTest::keyClicks(view->textWidget(), keys);
}

void TextViewTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(view->textWidget(), key, modifiers);
}

int TextViewTest::widgetLines(const ui::TextView& view)
{
    const QTextDocument* document = view.textWidget()->document();
    // Line separators the widget holds beyond the text's own each join two lines in one block:
    // three blocks with two extra separators count as five lines.
    const qsizetype joined = document->toRawText().count(QChar::LineSeparator) - view.text().count(QChar::LineSeparator);
    return document->blockCount() + int(joined);
}

qsizetype TextViewTest::lineStart(int line) const
{
    qsizetype start = 0;
    // Only LF is searched, so for CRLF lines the start is the unit after the LF.
    for (int before = 0; before < line; ++before)
        start = view->text().indexOf(u'\n', start) + 1;
    return start;
}

qreal TextViewTest::firstLinePitch() const
{
    return view->caretRectForPosition(lineStart(1)).y() - view->caretRectForPosition(0).y();
}

QString TextViewTest::numberedLines(int count, const QString& lineBreak)
{
    QStringList lines;
    for (int line = 0; line < count; ++line)
        lines.append(QStringLiteral("line %1").arg(line));
    return lines.join(lineBreak);
}
