#include "platform/ui/TextView.h"

#include "platform/ui/Application.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextDocumentPrinting.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/TextViewWidget.h"
#include "platform/ui/ViewPrintFormatter.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr qreal defaultFontSize = 12;
constexpr qreal caretWidth = 2;
constexpr int indicatorWidth = 7;
constexpr double scrollAnimationDuration = 0.3;
// Keeps a line's own offset from rounding down to the line above.
constexpr double lineRounding = 1e-6;

// Qt counts the lines of a block it has not laid out as those of its text, wrapped or
// not, and shows a block from its layout: the blocks a screen above the given one are
// laid out, so that the lines about it are numbered as Qt will show them.
void layOutScreenAbove(const QTextDocument& document, QTextBlock block, qreal screenHeight)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (qreal height = 0; block.isValid() && height <= screenHeight; block = block.previous())
        height += layout->blockBoundingRect(block).height();
}

const QString indicatorStyle = QStringLiteral(
    "QScrollBar:vertical { width: 7px; background: transparent; margin: 2px 1px 2px 0px; }"
    "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 90); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

} // namespace

TextView::TextView(const QRectF& frame)
    : View(frame), edit_(new TextViewWidget(this)), indicator_(new QScrollBar(Qt::Vertical, this)),
      font_(FontRegistry::systemFont(defaultFontSize))
{
    setBackgroundColor(Qt::white);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->viewport()->setAutoFillBackground(false);
    edit_->setFont(font_);
    QTextDocument* document = edit_->document();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    connect(document, &QTextDocument::contentsChange, this, &TextView::widgetContentsChanged);
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextView::widgetLaidOut, Qt::QueuedConnection);
    connect(edit_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TextView::widgetScrolled);
    connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, [this] { selectionMayHaveChanged_ = true; });
    connect(edit_, &QPlainTextEdit::selectionChanged, this, [this] { selectionMayHaveChanged_ = true; });
    indicator_->setStyleSheet(indicatorStyle);
    indicator_->setFocusPolicy(Qt::NoFocus);
    connect(indicator_, &QScrollBar::valueChanged, this, &TextView::indicatorMoved);
    applyColors();
    applyInteraction();
    layoutSubviews();
}

TextView::~TextView()
{
    if (isFirstResponder())
        Keyboard::hide(this);
    edit_->detach();
    edit_->document()->documentLayout()->disconnect(this);
    edit_->document()->disconnect(this);
    edit_->verticalScrollBar()->disconnect(this);
    edit_->disconnect(this);
    delete accessory_.data();
}

ViewPrintFormatter* TextView::viewPrintFormatter()
{
    if (!printFormatter_)
        printFormatter_ = new ViewPrintFormatter(this, this);
    return printFormatter_;
}

// Sizes are the app's points, one to a pixel of the screen.
int TextView::printPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const
{
    constexpr qreal pointsPerInch = 72;
    if (exact_.text().isEmpty())
        return 0;
    return TextDocumentPrinting::printPages(*edit_->document(), painter, device, area, pointsPerInch);
}

QPlainTextEdit* TextView::textWidget() const
{
    return edit_;
}

// Text.

void TextView::setText(const QString& text)
{
    exact_ = ExactText(text);
    attributes_.reset();
    contentSizeOverride_.reset();
    const QTextCharFormat plain;
    if (writeWidget({{0, exact_.length(), &plain}}))
        textWasSet();
}

// As the platform does, a text set from code leaves the caret at its end.
void TextView::textWasSet()
{
    measureLines();
    applyScroll(presentationBoundsOrigin());
    updateIndicator();
}

AttributedString TextView::attributedText() const
{
    if (attributes_)
        return *attributes_;
    return AttributedString(text(), {textColor_, font_});
}

void TextView::setAttributedText(const AttributedString& text)
{
    setAttributedText(text, ExactText(text.string()));
}

void TextView::setAttributedText(const AttributedString& text, ExactText exact)
{
    exact_ = std::move(exact);
    attributes_ = text;
    contentSizeOverride_.reset();
    // Run by run, each in its format: a coloured program text has few kinds of run, so
    // each format is made once.
    std::deque<std::pair<AttributedString::Attributes, QTextCharFormat>> formats;
    std::vector<TextRun> runs;
    runs.reserve(size_t(text.runs().size()));
    for (const AttributedString::Run& run : text.runs())
        runs.push_back({run.range.location, run.range.end(), &formatFor(run.attributes, formats)});
    if (writeWidget(runs))
        textWasSet();
}

// Straight into the document, in one pass (the editor's own setPlainText() formats the
// whole text once more). Qt builds a block for each line, which takes seconds for a huge
// text: it is written in pieces, and between them the app answers its events (SIGTERM
// among them; typing waits). A text set again meanwhile, or the app terminating, ends
// the writing. False when the view went meanwhile: then nothing of it may be touched.
// The widget form is made piece by piece, so that a huge text is not held twice.
bool TextView::writeWidget(const std::vector<TextRun>& runs)
{
    const QPointer<TextView> self(this);
    const quint64 generation = ++textGeneration_;
    ++quiet_;
    edit_->setCurrentCharFormat(QTextCharFormat());  // Qt would give the new text the caret's format
    edit_->clear();
    prepareEmptyWidget();
    QTextCursor cursor(edit_->document());
    WritePiece piece;
    bool writing = true;
    cursor.beginEditBlock();
    for (auto run = runs.cbegin(); writing && run != runs.cend(); ++run) {
        for (qsizetype from = run->from; writing && from < run->to;) {
            const qsizetype to = piece.end(exact_.text(), from, run->to);
            writeForm(cursor, from, to, *run->format);
            from = to;
            if (!piece.isFull())
                continue;
            cursor.endEditBlock();
            measureLines();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!self)
                return false;
            writing = generation == textGeneration_ && !Application::shared().isTerminating();
            piece = WritePiece();
            cursor.beginEditBlock();
        }
    }
    cursor.endEditBlock();
    measureLines();
    if (generation == textGeneration_) {
        edit_->moveCursor(QTextCursor::End);
        reportedSelection_ = selectedRange();
    }
    if (--quiet_ == 0)
        applyScroll(presentationBoundsOrigin());
    return true;
}

// The form goes in in slices small enough to stay in the cache, each made in the room
// the last one left, rather than as one fresh buffer the size of the piece. Qt counts a
// block it has not laid out as one line: the lines joined in a block count before it is
// laid out, so that the content's height is the text's from the start.
void TextView::writeForm(QTextCursor& cursor, qsizetype from, qsizetype to, const QTextCharFormat& format)
{
    constexpr qsizetype sliceUnits = qsizetype(1) << 15;
    const QTextBlock block = cursor.block();
    for (qsizetype at = from; at < to;) {
        const qsizetype end = endOutsideABreak(exact_.text(), qMin(to, at + sliceUnits), to);
        cursor.insertText(exact_.widgetForm(exact_.toWidget(at), exact_.toWidget(end)), format);
        at = end;
    }
    countLinesBeforeLayout(block, cursor.block());
}

// Within an edit block, so that Qt keeps the counts when the edit ends.
void TextView::countLinesBeforeLayout(QTextBlock block, const QTextBlock& last)
{
    for (;; block = block.next()) {
        block.setLineCount(1 + int(block.text().count(QChar::LineSeparator)));
        if (block == last)
            break;
    }
}

// Qt lays out and repaints the whole block of the caret on every key: before the user
// edits, the lines joined in it take blocks of their own. Qt keeps its scroll position
// as a block and a line in it, so a block that reaches above the top line is parted only
// from that line on, and one wholly above is left whole.
void TextView::separateCaretLines()
{
    if (!editable_)
        return;
    const QTextBlock block = edit_->textCursor().block();
    const int linesAboveTop = edit_->verticalScrollBar()->value() - block.firstLineNumber();
    qsizetype from = block.position();
    if (linesAboveTop > 0) {
        const QTextLayout* layout = block.layout();
        const QTextLine topLine = layout ? layout->lineAt(linesAboveTop) : QTextLine();
        if (!topLine.isValid())
            return;
        from += topLine.textStart();
    }
    const std::vector<qsizetype> separators =
        exact_.separateJoinedLines(from, block.position() + block.length() - 1);
    if (separators.empty())
        return;
    const ns::Range selection = selectedRange();
    const int start = block.position();
    quietly([this, &separators, start] {
        QTextDocument* document = edit_->document();
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (const qsizetype at : separators) {
            cursor.setPosition(int(at));
            cursor.setPosition(int(at) + 1, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("\n"));
        }
        countLinesBeforeLayout(document->findBlock(start), cursor.block());
        cursor.endEditBlock();
    });
    if (selectedRange() != selection)
        selectQuietly(selection.location, selection.end());
}

// Qt lays every block out again when the widget first shows at its size or takes a new
// width: the resize is taken now, on the empty document. Qt also measures every block
// (making a layout for each) whenever the widest line it knows of shrinks: with the
// widest at the full width and known of no block (the block after the last, which stays
// after the last as blocks come and go), it never needs to, since the lines wrap.
void TextView::prepareEmptyWidget()
{
    QTextCursor cursor(edit_->document());
    cursor.insertBlock();  // the widest moves on to the block after this one
    cursor.deletePreviousChar();
    if (edit_->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(edit_->size(), QSize());
        QCoreApplication::sendEvent(edit_, &resize);
        edit_->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    // A new size for the lines makes the widest the full width.
    QWidget* lines = edit_->viewport();
    QResizeEvent resize(lines->size(), QSize());
    QCoreApplication::sendEvent(lines, &resize);
    lines->setAttribute(Qt::WA_PendingResizeEvent, false);
    measureLines();
}

// Never between the halves of a CRLF or of a surrogate pair.
qsizetype TextView::endOutsideABreak(QStringView text, qsizetype end, qsizetype to)
{
    if (end <= 0 || end >= to)
        return end;
    const QChar before = text[end - 1];
    const QChar after = text[end];
    const bool splits = (before == u'\r' && after == u'\n') || (before.isHighSurrogate() && after.isLowSurrogate());
    return splits ? end + 1 : end;
}

qsizetype TextView::WritePiece::end(QStringView text, qsizetype from, qsizetype to)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype last = from + qMin(to - from, units_);
    qsizetype end = last;
    for (qsizetype at = from; at < last; ++at) {
        const char16_t unit = units[at];
        if (unit > u'\r' && unit != 0x2029)
            continue;
        const bool endsLine = unit == u'\n' || unit == 0x2029 ||
                              (unit == u'\r' && (at + 1 == text.size() || units[at + 1] != u'\n'));
        if (endsLine && --breaks_ == 0) {
            end = at + 1;
            break;
        }
    }
    end = endOutsideABreak(text, end, to);
    units_ -= end - from;
    --insertions_;
    return end;
}

const QTextCharFormat& TextView::formatFor(const AttributedString::Attributes& attributes,
                                           std::deque<std::pair<AttributedString::Attributes, QTextCharFormat>>& made)
{
    for (const auto& [madeFor, format] : made) {
        if (madeFor == attributes)
            return format;
    }
    made.emplace_back(attributes, charFormat(attributes));
    return made.back().second;
}

QTextCharFormat TextView::charFormat(const AttributedString::Attributes& attributes)
{
    QTextCharFormat format;
    if (attributes.font)
        format.setFont(*attributes.font);
    if (attributes.foregroundColor)
        format.setForeground(*attributes.foregroundColor);
    if (attributes.underlineStyle)
        format.setFontUnderline(*attributes.underlineStyle != 0);
    return format;
}

void TextView::replace(ns::Range range, const QString& text)
{
    const qsizetype from = qBound<qsizetype>(0, range.location, exact_.length());
    const qsizetype to = qBound<qsizetype>(from, range.location + qMax<qsizetype>(0, range.length), exact_.length());
    replaceQuietly(from, to, text);
    textChanged();
    reportedSelection_ = selectedRange();
}

void TextView::insertText(const QString& text)
{
    replaceSelection(text);
    reportedSelection_ = selectedRange();
}

void TextView::replaceSelection(const QString& text)
{
    const ns::Range selection = selectedRange();
    replaceQuietly(selection.location, selection.end(), text);
    const qsizetype caret = selection.location + text.size();
    selectQuietly(caret, caret);
    textChanged();
}

void TextView::replaceQuietly(qsizetype from, qsizetype to, const QString& text)
{
    const ns::Range window = exact_.editWindow(from, to);
    const QString& exact = exact_.text();
    const QString windowText =
        exact.mid(window.location, from - window.location) + text + exact.mid(to, window.end() - to);
    const int widgetFrom = int(exact_.toWidget(window.location));
    const int widgetTo = int(exact_.toWidget(window.end()));
    exact_.replace(widgetFrom, widgetTo, windowText, ExactText::Breaks::Joined);
    const QString form = ExactText::widgetForm(windowText);
    quietly([this, widgetFrom, widgetTo, &form] {
        QTextCursor cursor(edit_->document());
        cursor.setPosition(widgetFrom);
        cursor.setPosition(widgetTo, QTextCursor::KeepAnchor);
        if (form.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(form);
    });
}

// While the widget handles a user's event, the indicator waits for its end: the delegate
// may set a content size meanwhile, and a range set in between would repaint it.
void TextView::textChanged()
{
    attributes_.reset();
    contentSizeOverride_.reset();
    if (edit_->isHandlingEvent())
        indicatorStale_ = true;
    else
        updateIndicator();
}

template <typename Change>
void TextView::quietly(Change change)
{
    ++quiet_;
    change();
    if (--quiet_ == 0)
        applyScroll(presentationBoundsOrigin());  // Qt may have scrolled on its own meanwhile
}

// A user's edit, already made in the widget. Qt may report more than was edited (an input
// method's commit reports its whole line, its pre-edit text the line unchanged): only the
// units between the unchanged start and end of the range take what was typed.
void TextView::widgetContentsChanged(int position, int removed, int added)
{
    if (quiet_)
        return;
    // Qt may count the document's closing separator in both numbers.
    const qsizetype excess = qMax<qsizetype>(0, qsizetype(position) + removed - exact_.widgetLength());
    const qsizetype removedUnits = qMax<qsizetype>(0, removed - excess);
    const qsizetype addedUnits = qMax<qsizetype>(0, added - excess);
    if (removedUnits == 0 && addedUnits == 0)
        return;
    const qsizetype end = position + removedUnits;
    const QString before = exact_.widgetForm(position, end);
    const QString after = ExactText::fromWidget(widgetUnits(position, addedUnits));
    const ns::Range kept = commonEnds(before, after);
    if (kept.location == before.size() && before.size() == after.size())
        return;
    const qsizetype typed = after.size() - kept.location - kept.length;
    QString typedText = after.mid(kept.location, typed);
    if (!typedLineBreak_.isEmpty() && typedLineBreak_ != QLatin1String("\n"))
        typedText.replace(QLatin1Char('\n'), typedLineBreak_);
    exact_.replace(position + kept.location, end - kept.length, typedText, ExactText::Breaks::Apart);
    textChanged();
    changePending_ = true;
    if (!edit_->isHandlingEvent())
        QMetaObject::invokeMethod(this, &TextView::reportUserChanges, Qt::QueuedConnection);
}

// The lengths of the common start (location) and of the common end after it (length).
ns::Range TextView::commonEnds(QStringView before, QStringView after)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return {start, end};
}

QString TextView::widgetUnits(qsizetype position, qsizetype count) const
{
    if (count == 0)
        return QString();
    QTextCursor cursor(edit_->document());
    cursor.setPosition(int(position));
    cursor.setPosition(int(position + count), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

void TextView::pasteText(const QString& text)
{
    if (text.isEmpty() && selectedRange().length == 0)
        return;
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    QString pasted = text;
    if (!typedLineBreak_.isEmpty())
        pasted.replace(lineBreaks, typedLineBreak_);
    replaceSelection(pasted);
    changePending_ = true;
}

QString TextView::firstLineBreak(const QString& text)
{
    const auto isBreak = [](QChar unit) { return unit == u'\r' || unit == u'\n'; };
    const qsizetype at = std::find_if(text.cbegin(), text.cend(), isBreak) - text.cbegin();
    if (at == text.size() || text.at(at) == QLatin1Char('\n'))
        return QStringLiteral("\n");
    return at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n")
                                                                          : QStringLiteral("\r");
}

QString TextView::selectedExactText() const
{
    const ns::Range selection = selectedRange();
    return exact_.text().mid(selection.location, selection.length);
}

// Look.

void TextView::setFont(const QFont& font)
{
    font_ = font;
    quietly([this] { edit_->setFont(font_); });
    measureLines();
    applyScroll(presentationBoundsOrigin());
    updateIndicator();
}

void TextView::setTextColor(const QColor& color)
{
    textColor_ = color;
    applyColors();
}

void TextView::applyColors()
{
    // The widget is clear: the view's background, or what lies behind a clear view, shows.
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, textColor_);
    edit_->setPalette(palette);
}

void TextView::setEditable(bool editable)
{
    if (editable == editable_)
        return;
    editable_ = editable;
    applyInteraction();
    if (!isFirstResponder())
        return;
    if (!canBecomeFirstResponder())
        resignFirstResponder();
    else if (editable_)
        Keyboard::show(this, accessory_);
    else
        Keyboard::hide(this);
}

void TextView::setSelectable(bool selectable)
{
    selectable_ = selectable;
    applyInteraction();
    if (isFirstResponder() && !canBecomeFirstResponder())
        resignFirstResponder();
}

void TextView::applyInteraction()
{
    edit_->setReadOnly(!editable_);
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if (editable_)
        flags = Qt::TextEditorInteraction;
    else if (selectable_)
        flags = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    edit_->setTextInteractionFlags(flags);
    edit_->setFocusPolicy(canBecomeFirstResponder() ? Qt::ClickFocus : Qt::NoFocus);
}

void TextView::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    updateIndicator();
}

// Selection.

ns::Range TextView::selectedRange() const
{
    const QTextCursor cursor = edit_->textCursor();
    const qsizetype anchor = exact_.toExact(cursor.anchor());
    const qsizetype position = exact_.toExact(cursor.position());
    return {qMin(anchor, position), qAbs(position - anchor)};
}

void TextView::setSelectedRange(ns::Range range)
{
    const qsizetype from = qBound<qsizetype>(0, range.location, exact_.length());
    const qsizetype to = qBound<qsizetype>(from, range.location + qMax<qsizetype>(0, range.length), exact_.length());
    selectQuietly(from, to);
    const ns::Range selection = selectedRange();
    if (selection == reportedSelection_)
        return;
    reportedSelection_ = selection;
    if (delegate_)
        delegate_->textViewDidChangeSelection(*this);
}

void TextView::selectQuietly(qsizetype from, qsizetype to)
{
    quietly([this, from, to] {
        QTextCursor cursor = edit_->textCursor();
        cursor.setPosition(int(exact_.toWidget(from)));
        cursor.setPosition(int(exact_.toWidget(to)), QTextCursor::KeepAnchor);
        edit_->setTextCursor(cursor);
    });
}

QRectF TextView::caretRectForPosition(qsizetype position) const
{
    const int at = int(exact_.toWidget(qBound<qsizetype>(0, position, exact_.length())));
    QTextDocument* document = edit_->document();
    const QTextBlock block = document->findBlock(at);
    layOutScreenAbove(*document, block, bounds().height());
    const QTextLayout* layout = block.layout();
    const int inBlock = at - block.position();
    QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid() && layout->lineCount() > 0)
        line = layout->lineAt(layout->lineCount() - 1);
    if (!line.isValid())
        return QRectF(TextViewWidget::horizontalPadding, block.firstLineNumber() * linePitch_, caretWidth, linePitch_);
    const qreal x = TextViewWidget::horizontalPadding + line.cursorToX(inBlock);
    const qreal y = (block.firstLineNumber() + line.lineNumber()) * linePitch_;
    return QRectF(x, y, caretWidth, line.height());
}

// Scrolling.

void TextView::setContentOffset(const QPointF& offset)
{
    setBounds(QRectF(offset, bounds().size()));
}

void TextView::setContentOffset(const QPointF& offset, bool animated)
{
    if (animated)
        View::animate(scrollAnimationDuration, [this, offset] { setContentOffset(offset); });
    else
        setContentOffset(offset);
}

void TextView::setContentInset(const EdgeInsets& insets)
{
    contentInset_ = insets;
    updateIndicator();
}

QSizeF TextView::contentSize() const
{
    if (contentSizeOverride_)
        return *contentSizeOverride_;
    return QSizeF(bounds().width(), edit_->document()->lineCount() * linePitch_);
}

void TextView::setContentSize(const QSizeF& size)
{
    contentSizeOverride_ = size;
    updateIndicator();
}

qreal TextView::minimumOffsetY() const
{
    return -contentInset_.top;
}

qreal TextView::maximumOffsetY() const
{
    return qMax(minimumOffsetY(), contentSize().height() + contentInset_.bottom - bounds().height());
}

QPointF TextView::clampedOffset(const QPointF& offset) const
{
    const qreal maximumX = qMax(-contentInset_.left, contentSize().width() + contentInset_.right - bounds().width());
    return QPointF(qBound(-contentInset_.left, offset.x(), maximumX),
                   qBound(minimumOffsetY(), offset.y(), maximumOffsetY()));
}

void TextView::scrollRangeToVisible(ns::Range range)
{
    const qsizetype start = qBound<qsizetype>(0, range.location, exact_.length());
    const qsizetype end = qBound<qsizetype>(start, range.location + qMax<qsizetype>(0, range.length), exact_.length());
    QRectF target = caretRectForPosition(start);
    if (end > start)
        target = target.united(caretRectForPosition(end));
    const qreal viewHeight = bounds().height();
    QPointF offset = contentOffset();
    if (target.top() < offset.y() || target.height() > viewHeight)
        offset.setY(target.top());
    else if (target.bottom() > offset.y() + viewHeight)
        offset.setY(target.bottom() - viewHeight);
    else
        return;
    setContentOffset(clampedOffset(offset));
}

void TextView::ensureCaretVisible()
{
    const qsizetype caret = exact_.toExact(edit_->textCursor().position());
    scrollRangeToVisible({caret, 0});
}

void TextView::scrollByUser(const QPointF& delta)
{
    if (scrollEnabled_)
        setContentOffset(clampedOffset(contentOffset() + delta));
}

void TextView::indicatorMoved(int value)
{
    setContentOffset(QPointF(contentOffset().x(), value));
}

void TextView::presentationChanged()
{
    const QPointF offset = presentationBoundsOrigin();
    if (offset == appliedOffset_)
        return;
    applyScroll(offset);
    updateIndicator();
    if (delegate_)
        delegate_->scrollViewDidScroll(*this);
}

void TextView::layoutSubviews()
{
    fitEditor();
    measureLines();
    applyScroll(presentationBoundsOrigin());
    updateIndicator();
}

// The editor is one line taller than the view, so that the line below shows as it comes in.
void TextView::fitEditor()
{
    const QSize size(qRound(bounds().width()), qRound(bounds().height()) + int(std::ceil(linePitch_)) + 1);
    if (edit_->size() != size)
        edit_->resize(size);
}

void TextView::measureLines()
{
    // Every line is taken to be as tall as the first one.
    QTextDocument* document = edit_->document();
    const QTextBlock first = document->firstBlock();
    const QRectF rect = document->documentLayout()->blockBoundingRect(first);
    const int lines = first.layout() ? first.layout()->lineCount() : 0;
    linePitch_ = lines > 0 && rect.height() > 0 ? rect.height() / lines : QFontMetricsF(font_).lineSpacing();
}

// Qt's editor scrolls by whole lines: it shows the offset's line at its top, and the
// editor itself moves up by the rest of the offset, under the view's clipping edge.
void TextView::applyScroll(const QPointF& offset)
{
    fitEditor();
    applyingScroll_ = true;
    QScrollBar* lines = edit_->verticalScrollBar();
    const double wantedLine = offset.y() > 0 ? std::floor(offset.y() / linePitch_ + lineRounding) : 0;
    lines->setValue(int(qMin<double>(wantedLine, lines->maximum())));
    appliedTopLine_ = lines->value();
    applyingScroll_ = false;
    const qreal rest = offset.y() - appliedTopLine_ * linePitch_;
    edit_->move(int(std::lround(-offset.x())), int(std::lround(-rest)));
    appliedOffset_ = offset;
}

// The editor scrolled by itself (caret moves, typing, a drag past its edge).
void TextView::widgetScrolled(int topLine)
{
    if (applyingScroll_ || quiet_)
        return;
    setContentOffset(QPointF(contentOffset().x(), topLine * linePitch_));
}

// Lines above the top were laid out, and Qt renumbered its top line to keep the same text
// on top: the offset follows.
void TextView::widgetLaidOut()
{
    const int topLine = edit_->verticalScrollBar()->value();
    if (topLine != appliedTopLine_ && !quiet_) {
        const qreal rest = appliedOffset_.y() - appliedTopLine_ * linePitch_;
        setContentOffset(QPointF(contentOffset().x(), topLine * linePitch_ + rest));
    }
    updateIndicator();
}

void TextView::updateIndicator()
{
    indicatorStale_ = false;
    const qreal minimum = minimumOffsetY();
    const qreal maximum = maximumOffsetY();
    const bool scrolls = scrollEnabled_ && maximum - minimum >= 1;
    indicator_->setVisible(scrolls);
    if (!scrolls)
        return;
    const QSignalBlocker blocker(indicator_);
    indicator_->setRange(int(std::floor(minimum)), int(std::ceil(maximum)));
    indicator_->setPageStep(qMax(1, qRound(bounds().height())));
    indicator_->setSingleStep(qMax(1, qRound(linePitch_)));
    indicator_->setValue(int(std::lround(appliedOffset_.y())));
    indicator_->setGeometry(qRound(bounds().width()) - indicatorWidth, 0, indicatorWidth, qRound(bounds().height()));
    indicator_->raise();
}

// Accessory view and responder.

void TextView::setInputAccessoryView(View* view)
{
    if (view == accessory_)
        return;
    delete accessory_.data();
    accessory_ = view;
    if (isFirstResponder() && editable_)
        Keyboard::show(this, accessory_);
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || (editable_ && delegate_ && !delegate_->textViewShouldBeginEditing(*this)))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    edit_->setFocus(Qt::OtherFocusReason);
    if (editable_) {
        exact_.reserveForEditing();
        if (delegate_)
            delegate_->textViewDidBeginEditing(*this);
        Keyboard::show(this, accessory_);
    }
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    if (editable_ && delegate_ && !delegate_->textViewShouldEndEditing(*this))
        return false;
    View::resignFirstResponder();
    edit_->clearFocus();
    Keyboard::hide(this);
    if (editable_ && delegate_)
        delegate_->textViewDidEndEditing(*this);
    return true;
}

// Calls from the widget.

bool TextView::takesKeys() const
{
    return isFirstResponder() && Keyboard::acceptsTyping(this);
}

void TextView::touched()
{
    if (!isFirstResponder() && canBecomeFirstResponder())
        becomeFirstResponder();
}

void TextView::runUndo()
{
    if (undoAction_)
        undoAction_();
}

void TextView::runRedo()
{
    if (redoAction_)
        redoAction_();
}

void TextView::reportUserChanges()
{
    tellUserChanges();
    if (indicatorStale_)
        updateIndicator();
}

void TextView::tellUserChanges()
{
    // The caret moves along while a text is written: no user's doing.
    if (quiet_ || (!changePending_ && !selectionMayHaveChanged_) || edit_->isComposing())
        return;
    const bool changed = changePending_;
    changePending_ = false;
    selectionMayHaveChanged_ = false;
    const ns::Range selection = selectedRange();
    const bool selectionChanged = selection != reportedSelection_;
    reportedSelection_ = selection;
    if (changed || selectionChanged)
        ensureCaretVisible();
    if (selectionChanged && delegate_)
        delegate_->textViewDidChangeSelection(*this);
    if (changed && delegate_)
        delegate_->textViewDidChange(*this);
}

} // namespace ui
