#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/ExactText.h"
#include "platform/ui/Printable.h"
#include "platform/ui/View.h"

#include <QFont>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextCharFormat;
class QScrollBar;

namespace ui {

class TextViewDelegate;
class TextViewWidget;
class ViewPrintFormatter;

// A scrollable, selectable text, editable or read-only (then it may show attributed,
// coloured text), over a clear or coloured background.
//
// The view keeps the text exactly as given or typed: a text set and read back is the same
// string, whatever its line breaks (LF, CR, CRLF, mixed), its final newline or its
// special characters (U+00A0, U+2028, U+2029, U+FEFF, NUL, lone surrogates). Qt's editor
// inside shows a form of it (see ExactText); all positions and ranges here are UTF-16
// units of the exact text. A user's edit replaces its range of the exact text by what
// was typed or pasted (Enter types "\n", or the typed line break when one is set, which
// a paste's LF, CRLF and CR then become; a paste keeps its other characters); an input method's pre-edit text is no edit until it is committed, and
// its commit changes only the units it typed, whatever range Qt reports; copying copies
// exact text. Only such edits are reported as changes;
// setText(), setAttributedText(), replace() and insertText() report none.
//
// The content offset is the view's bounds origin, in points: setContentOffset() inside
// an animations block moves the text over the duration. The content scrolls from
// -contentInset().top to the content's height plus the bottom inset, less the view's
// height; code may set any offset. Lines are as tall as the text's first line (one font
// for the text is the common case), and a line the view has not laid out yet counts as
// one line until it is, as the platform estimates the text it has not laid out.
//
// Becoming first responder (by code, or by a click on an editable or selectable view)
// gives the view the real keyboard; an editable view also shows the simulated keyboard
// with its input accessory view (see Keyboard), and refuses keys while it is covered.
// Qt's own undo is off: the undo and redo keys call the app's actions.
class TextView : public View, public Printable {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit TextView(const QRectF& frame = QRectF());
    ~TextView() override;

    QString text() const { return exact_.text(); }
    // The text as it stands now, kept cheaply while the user types on (an undo snapshot).
    TextSnapshot textSnapshot() const { return exact_.snapshot(); }
    void setText(const QString& text);
    // The text with its attributes; a plain text has the view's font and colour all over.
    // After an edit the view answers its text as plain text (what shows keeps its colours).
    AttributedString attributedText() const;
    // Units without a font or a colour take the view's.
    void setAttributedText(const AttributedString& text);
    // The same with the text's ExactText made beforehand, on any thread, as a worker makes
    // it for a huge text.
    void setAttributedText(const AttributedString& text, ExactText exact);
    // Replaces the range (cut to the text) by code.
    void replace(ns::Range range, const QString& text);
    // Puts the text in place of the selection, as typing would, with the caret after it.
    void insertText(const QString& text);

    // What a line break typed or pasted becomes: LF, CRLF or CR. Empty (the default):
    // Enter types LF and a paste keeps its own.
    QString typedLineBreak() const { return typedLineBreak_; }
    void setTypedLineBreak(const QString& lineBreak) { typedLineBreak_ = lineBreak; }
    // The text's first line break (CRLF, LF or CR); LF when it has none.
    static QString firstLineBreak(const QString& text);

    QFont font() const { return font_; }  // the system font of 12 by default
    void setFont(const QFont& font);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    // Kept for the screens that set it; the desktop keyboard does not correct.
    bool autocorrects() const { return autocorrects_; }
    void setAutocorrects(bool on) { autocorrects_ = on; }

    ns::Range selectedRange() const;
    void setSelectedRange(ns::Range range);  // cut to the text
    // The caret before the unit at the position, in the view's own (content) coordinates.
    QRectF caretRectForPosition(qsizetype position) const;

    QPointF contentOffset() const { return bounds().topLeft(); }
    void setContentOffset(const QPointF& offset);
    void setContentOffset(const QPointF& offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    // The laid-out text's size; a size set here holds until the text next changes.
    QSizeF contentSize() const;
    void setContentSize(const QSizeF& size);
    void scrollRangeToVisible(ns::Range range);

    // Shown docked on the keyboard while the view is edited; the view owns it.
    View* inputAccessoryView() const { return accessory_; }
    void setInputAccessoryView(View* view);

    TextViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }  // not owned
    void setUndoAction(Action action) { undoAction_ = std::move(action); }
    void setRedoAction(Action action) { redoAction_ = std::move(action); }

    bool canBecomeFirstResponder() const override { return editable_ || selectable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // What prints the text as it shows, in its fonts and colours; owned by the view.
    ViewPrintFormatter* viewPrintFormatter();
    int printPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const override;

    // The editor inside, for tests that type into it or read what it shows.
    QPlainTextEdit* textWidget() const;

    // The character format that shows the attributes, for text drawn outside a text view too.
    static QTextCharFormat charFormat(const AttributedString::Attributes& attributes);

protected:
    void layoutSubviews() override;
    void presentationChanged() override;

private:
    friend class TextViewWidget;

    // Called by the widget.
    bool takesKeys() const;
    void touched();
    void pasteText(const QString& text);
    QString selectedExactText() const;
    void runUndo();
    void runRedo();
    void scrollByUser(const QPointF& delta);
    void reportUserChanges();
    void tellUserChanges();
    qreal linePitch() const { return linePitch_; }
    bool isSoftBreakAt(qsizetype widgetPosition) const { return exact_.isSoftBreakAt(widgetPosition); }

    void widgetContentsChanged(int position, int removed, int added);
    void widgetScrolled(int topLine);
    void widgetLaidOut();
    QString widgetUnits(qsizetype position, qsizetype count) const;
    static ns::Range commonEnds(QStringView before, QStringView after);
    // A run of the exact text written into the widget, in the format it shows in.
    struct TextRun {
        qsizetype from;
        qsizetype to;
        const QTextCharFormat* format;
    };
    // How much of a text is written into the widget before the app answers its events:
    // a number of units, of lines (Qt's cost is in its blocks) or of runs (a coloured
    // text goes in run by run, each one an insertion of its own).
    class WritePiece {
    public:
        // The end of the part of [from, to) that fits in what is left of the piece, which
        // it then takes up; never inside a CRLF or a surrogate pair.
        qsizetype end(QStringView text, qsizetype from, qsizetype to);
        bool isFull() const { return units_ <= 0 || breaks_ <= 0 || insertions_ <= 0; }

    private:
        qsizetype units_ = qsizetype(1) << 22;
        qsizetype breaks_ = 1 << 16;
        qsizetype insertions_ = 1 << 12;
    };
    // `end`, or past the unit after it when it falls inside a CRLF or a surrogate pair.
    static qsizetype endOutsideABreak(QStringView text, qsizetype end, qsizetype to);
    // The runs cover the exact text, in order.
    bool writeWidget(const std::vector<TextRun>& runs);
    void writeForm(QTextCursor& cursor, qsizetype from, qsizetype to, const QTextCharFormat& format);
    // Qt's estimate of the lines of blocks it has not laid out: those of their text.
    static void countLinesBeforeLayout(QTextBlock block, const QTextBlock& last);
    void separateCaretLines();
    void prepareEmptyWidget();
    void textWasSet();
    void replaceSelection(const QString& text);
    void replaceQuietly(qsizetype from, qsizetype to, const QString& text);
    void selectQuietly(qsizetype from, qsizetype to);
    template <typename Change>
    void quietly(Change change);
    void textChanged();
    // The format of the attributes among those made so far, made when it is new. The
    // formats made stay where they are as more are made, so the answer can be kept.
    static const QTextCharFormat& formatFor(const AttributedString::Attributes& attributes,
                                            std::deque<std::pair<AttributedString::Attributes, QTextCharFormat>>& made);
    void applyInteraction();
    void applyColors();
    void fitEditor();
    void measureLines();
    void applyScroll(const QPointF& offset);
    void updateIndicator();
    void indicatorMoved(int value);
    qreal minimumOffsetY() const;
    qreal maximumOffsetY() const;
    QPointF clampedOffset(const QPointF& offset) const;
    void ensureCaretVisible();

    TextViewWidget* edit_;
    ViewPrintFormatter* printFormatter_ = nullptr;
    QScrollBar* indicator_;
    ExactText exact_;
    std::optional<AttributedString> attributes_;
    QFont font_;
    QColor textColor_ = Qt::black;
    bool editable_ = true;
    bool selectable_ = true;
    bool scrollEnabled_ = true;
    bool autocorrects_ = true;
    EdgeInsets contentInset_;
    std::optional<QSizeF> contentSizeOverride_;
    qreal linePitch_ = 1;
    QPointF appliedOffset_;
    int appliedTopLine_ = 0;
    int quiet_ = 0;
    quint64 textGeneration_ = 0;  // counts the texts set, so that a write sees a newer one
    bool applyingScroll_ = false;
    bool changePending_ = false;
    bool indicatorStale_ = false;
    bool selectionMayHaveChanged_ = false;
    ns::Range reportedSelection_;
    QString typedLineBreak_;
    QPointer<View> accessory_;
    TextViewDelegate* delegate_ = nullptr;
    Action undoAction_;
    Action redoAction_;
};

} // namespace ui
