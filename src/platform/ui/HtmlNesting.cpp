/*
 * Simulates, in one forward pass, the part of the rich-text engine's tree building that decides
 * how deep each element lands, and sums those depths. Scanner keeps a stack of open elements. A
 * start tag first pops whatever the engine would close before adding it, then counts its depth,
 * then is pushed unless it is empty or self-closed. An end tag pops back to the nearest element of
 * its name. A run of non-space text counts as one node one level below the top of the stack. The
 * scan stops once either bound is passed, since the measure already decides the refusal.
 */
#include "platform/ui/HtmlNesting.h"

#include <QList>

namespace ui {

namespace {

// What the engine's tree building does with an element, by its lower-cased name.
enum class Kind { Inline, Block, Empty, Paragraph, ListItem, InTable, InRow, InList, InDefinitionList };

Kind kindOf(QStringView name)
{
    // The tables are lower case because readTag lowers each name before asking.
    static const QStringView empty[] = {u"br", u"hr", u"img", u"meta"};
    static const QStringView blocks[] = {u"blockquote", u"body", u"caption", u"center", u"div", u"dl", u"h1", u"h2",
                                         u"h3", u"h4", u"h5", u"h6", u"ol", u"pre", u"qt", u"ul"};
    for (QStringView each : empty) {
        if (name == each)
            return Kind::Empty;
    }
    if (name == u"p")
        return Kind::Paragraph;
    if (name == u"li")
        return Kind::ListItem;
    if (name == u"tr" || name == u"thead" || name == u"tbody" || name == u"tfoot")
        return Kind::InTable;
    if (name == u"td" || name == u"th")
        return Kind::InRow;
    if (name == u"dt")
        return Kind::InList;
    if (name == u"dd")
        return Kind::InDefinitionList;
    for (QStringView each : blocks) {
        if (name == each)
            return Kind::Block;
    }
    // Any name not listed, including unknown ones, counts as inline.
    return Kind::Inline;
}

bool isBlock(Kind kind)
{
    // Empty and InTable kinds are left out. A new paragraph's search for an open paragraph
    // therefore passes over a row or a row group but stops at a cell, a list item or a block.
    return kind == Kind::Block || kind == Kind::Paragraph || kind == Kind::ListItem || kind == Kind::InRow
        || kind == Kind::InList || kind == Kind::InDefinitionList;
}

struct Element {
    QString name;
    Kind kind;
};

// The parents an element may have where the engine moves it up to one.
bool mayHoldIn(const QString& element, Kind kind, const QString& parent)
{
    switch (kind) {
    case Kind::InTable:
        // For example, "tr" may sit in a table or a row group, but "thead" only in a table, so a
        // "thead" opened inside a "tbody" closes the "tbody" first.
        return parent == u"table"
            || (element == u"tr" && (parent == u"thead" || parent == u"tbody" || parent == u"tfoot"));
    case Kind::InRow:
        return parent == u"tr";
    case Kind::InList:
        return parent == u"dl";
    case Kind::InDefinitionList:
        return parent == u"dl" || parent == u"dt";
    default:
        // Other kinds may stay under any parent, so placeAmongOpen closes nothing for them here.
        return true;
    }
}

// One pass over the page as the engine's parser reads it: tags, comments and the rest.
class Scanner {
public:
    explicit Scanner(QStringView html) : html_(html) {}

    HtmlNesting::Measure run()
    {
        while (pos_ < html_.size() && !isPastBounds()) {
            const qsizetype tag = html_.indexOf(u'<', pos_);
            const qsizetype textEnd = tag < 0 ? html_.size() : tag;
            // Whitespace-only runs between tags add nothing; any other run counts once, at one
            // level below the open elements.
            if (hasText(pos_, textEnd))
                count(open_.size() + 1);
            if (tag < 0)
                break;
            pos_ = tag + 1;
            readTag();
        }
        return measure_;
    }

private:
    bool isPastBounds() const
    {
        return measure_.deepest > HtmlNesting::maximumDepth || measure_.depthSum > HtmlNesting::maximumDepthSum;
    }

    bool hasText(qsizetype from, qsizetype to) const
    {
        for (qsizetype at = from; at < to; ++at) {
            if (!html_.at(at).isSpace())
                return true;
        }
        return false;
    }

    void count(qsizetype depth)
    {
        // Clamped before narrowing to int.
        measure_.deepest = std::max(measure_.deepest, int(std::min<qsizetype>(depth, INT_MAX)));
        measure_.depthSum += depth;
    }

    bool at(QChar c) const { return pos_ < html_.size() && html_.at(pos_) == c; }

    void skipSpace()
    {
        while (pos_ < html_.size() && html_.at(pos_).isSpace())
            ++pos_;
    }

    void skipPast(QStringView end)
    {
        const qsizetype found = html_.indexOf(end, pos_);
        // An unterminated comment or tag runs to the end of the page, which ends the loop in run.
        pos_ = found < 0 ? html_.size() : found + end.size();
    }

    // A name or an attribute's value, quoted or not.
    QString readWord()
    {
        if (at(u'"') || at(u'\'')) {
            const QChar quote = html_.at(pos_++);
            const qsizetype end = html_.indexOf(quote, pos_);
            const qsizetype stop = end < 0 ? html_.size() : end;
            QString word = html_.sliced(pos_, stop - pos_).toString();
            // An unclosed quote takes the rest of the page as the word.
            pos_ = end < 0 ? stop : stop + 1;
            return word;
        }
        const qsizetype start = pos_;
        while (pos_ < html_.size()) {
            const QChar c = html_.at(pos_);
            // A slash ends the word only before ">", so "a/b" stays one word while in "x/>" the
            // "/>" is left for finishTag.
            if (c == u'>' || c == u'<' || c == u'=' || c.isSpace()
                || (c == u'/' && pos_ + 1 < html_.size() && html_.at(pos_ + 1) == u'>'))
                break;
            ++pos_;
        }
        return html_.sliced(start, pos_ - start).toString();
    }

    void skipAttributes()
    {
        while (pos_ < html_.size()) {
            skipSpace();
            if (at(u'>') || at(u'/') || at(u'<'))
                return;
            const qsizetype before = pos_;
            readWord();
            skipSpace();
            if (at(u'=')) {
                ++pos_;
                skipSpace();
                readWord();
            }
            // Ensures every turn of the loop advances, even on a character readWord would not
            // consume.
            if (pos_ == before)
                ++pos_;
        }
    }

    // Up to the tag's end; whether it closed itself ("<x/>").
    bool finishTag()
    {
        bool closed = false;
        while (pos_ < html_.size() && html_.at(pos_) != u'>') {
            // Any slash before the closing ">" marks the tag as self-closed; "<div />", for
            // example, is never pushed.
            if (html_.at(pos_) == u'/')
                closed = true;
            ++pos_;
        }
        // Steps past the ">", or off the end when none was found.
        ++pos_;
        return closed;
    }

    void readTag()
    {
        skipSpace();
        if (at(u'!')) {
            ++pos_;
            // "<!--" comments run to "-->"; a doctype or any other "<!" tag runs to its first ">".
            if (html_.sliced(pos_).startsWith(u"--"))
                skipPast(u"-->");
            else
                skipPast(u">");
            return;
        }
        if (at(u'/')) {
            ++pos_;
            const QString name = readWord().toLower().trimmed();
            skipPast(u">");
            close(name);
            return;
        }
        const QString name = readWord().toLower();
        skipAttributes();
        const bool closed = finishTag();
        const Kind kind = kindOf(name);
        placeAmongOpen(name, kind);
        // Counted after the implied closes and before the push. With [div, p] open, a new "p" pops
        // the old one and is counted at depth 2.
        count(open_.size() + 1);
        // Empty elements and "<x/>" add their depth but never hold children.
        if (kind != Kind::Empty && !closed)
            open_.append(Element{name, kind});
    }

    // Closes what the engine closes before it adds the element.
    void placeAmongOpen(const QString& name, Kind kind)
    {
        if (kind == Kind::Paragraph) {
            // For example, with [p, span] open, the search passes over the inline span, finds the
            // paragraph and closes it, so the new paragraph lands at depth 1. With [p, div] open,
            // the div stops the search and the paragraph stays open.
            qsizetype block = open_.size() - 1;
            while (block >= 0 && !isBlock(open_.at(block).kind))
                --block;
            if (block >= 0 && open_.at(block).kind == Kind::Paragraph)
                open_.resize(block);
        }
        // A list item directly inside a list item, or a paragraph directly inside a paragraph,
        // closes the earlier one.
        if ((kind == Kind::Paragraph || kind == Kind::ListItem) && !open_.isEmpty() && open_.last().kind == kind)
            open_.removeLast();
        qsizetype parent = open_.size() - 1;
        // Walks down to the nearest allowed parent, closing everything above it. When none is
        // open, as for a "td" with no "tr", the whole stack is closed.
        while (parent >= 0 && !mayHoldIn(name, kind, open_.at(parent).name))
            --parent;
        open_.resize(parent + 1);
    }

    // An end tag closes the nearest open element of its name; one that matches none is
    // ignored, as the engine ignores it.
    void close(const QString& name)
    {
        for (qsizetype index = open_.size() - 1; index >= 0; --index) {
            if (open_.at(index).name == name) {
                // Closes the matched element together with everything opened inside it.
                open_.resize(index);
                return;
            }
        }
    }

    QStringView html_;
    qsizetype pos_ = 0;
    QList<Element> open_;
    HtmlNesting::Measure measure_;
};

} // namespace

HtmlNesting::Measure HtmlNesting::measure(QStringView html)
{
    return Scanner(html).run();
}

QString HtmlNesting::refusalOf(QStringView html)
{
    const Measure measure = HtmlNesting::measure(html);
    // Checked before the sum so that a page failing both bounds is told its depth.
    if (measure.deepest > maximumDepth)
        return QStringLiteral("The page nests more than %1 levels deep").arg(maximumDepth);
    if (measure.depthSum > maximumDepthSum)
        return QStringLiteral("The page nests too many elements too deeply");
    return QString();
}

} // namespace ui
