#pragma once

#include "UiTestSupport.h"

#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRectF>
#include <QStringList>

// Counts what a text view tells its delegate, with the text at each reported change.
class RecordingTextViewDelegate : public ui::TextViewDelegate {
public:
    int changes = 0;
    int selectionChanges = 0;
    int scrolls = 0;
    QStringList events;
    QStringList textsAtChange;

    void textViewDidBeginEditing(ui::TextView&) override { events.append(QStringLiteral("didBegin")); }
    void textViewDidEndEditing(ui::TextView&) override { events.append(QStringLiteral("didEnd")); }
    void textViewDidChange(ui::TextView& view) override;
    void textViewDidChangeSelection(ui::TextView&) override { ++selectionChanges; }
    void scrollViewDidScroll(ui::TextView&) override { ++scrolls; }
};

// The keyboard notifications posted while it lives, by name, with their frames.
class KeyboardNotificationLog {
public:
    struct Entry {
        QString name;
        QRectF begin;
        QRectF end;
        double duration;
    };

    KeyboardNotificationLog();
    ~KeyboardNotificationLog();

    QStringList names() const;
    QList<Entry> entries;
};

// A text view in a shown window of the current device, with a recording delegate.
class TextViewTest : public ::testing::Test {
protected:
    RecordingTextViewDelegate delegate;
    std::unique_ptr<ui::Window> window = shownWindow();
    ui::TextView* view = new ui::TextView(QRectF(0, 64, 375, 300));

    void SetUp() override;

    // Typing into the editor inside, as the real keyboard does.
    void type(const QString& keys);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Where the line starts in the view's text, counting lines ended by an LF.
    qsizetype lineStart(int line) const;
    // The height of the view's first line, as its caret rectangles stand.
    qreal firstLinePitch() const;
    // A text of numbered lines "line 0" ... joined by the break.
    static QString numberedLines(int count, const QString& lineBreak);
    // The text's lines as the widget holds them: its blocks, and the line feeds it joins
    // in a block as line separators.
    static int widgetLines(const ui::TextView& view);
};
