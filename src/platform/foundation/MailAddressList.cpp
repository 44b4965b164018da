/*
 * Parses typed mail address lists with a hand-written recursive-descent Reader, and formats
 * mailbox lists back into typable text. parse builds one Reader over the text; addressList walks
 * it as comma- or semicolon-separated entries, and address() reads each as a phrase of words, then
 * chooses by the next character between a bare address, an angle address and a group. All Reader
 * methods share the cursor at_ and the reason in error_, and each returns false or nothing on
 * failure so the failure unwinds to parse. format and quoted go the other way, quoting names so
 * they read back the same.
 */
#include "platform/foundation/MailAddressList.h"

#include <algorithm>

namespace ns {

namespace {

bool isAtomCharacter(QChar c)
{
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    // Any non-ASCII character counts, while letters and digits count only in ASCII; "@", "<", ":",
    // "," and the other specials end a word.
    return c.unicode() >= 0x80 || (c.isLetterOrNumber() && c.unicode() < 0x80) || specials.contains(c);
}

// One word of a name or of a local part: a run of atoms and dots, or a quoted string.
struct Word {
    QString text;
    bool quoted = false;
};

class Reader {
public:
    explicit Reader(const QString& text) : text_(text) {}

    std::optional<QStringList> addressList()
    {
        QStringList mailboxes;
        while (skipSpaceAndComments() && !atEnd()) {
            if (peek() == QLatin1Char(',') || peek() == QLatin1Char(';')) {
                ++at_;
                continue;
            }
            if (!address(mailboxes, true) || !separatorFollows())
                return std::nullopt;
        }
        return mailboxes;
    }

    QString error() const { return error_; }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    QChar peek() const { return atEnd() ? QChar() : text_.at(at_); }
    QString rest() const { return text_.mid(at_).trimmed(); }
    // What was typed from `start` up to the next comma, to name it in a reason.
    QString typedFrom(qsizetype start) const { return text_.mid(start).section(QLatin1Char(','), 0, 0).trimmed(); }

    bool refuse(const QString& why)
    {
        // Only the first reason is kept, so a later refusal cannot replace the one that stopped
        // the reading.
        if (error_.isEmpty())
            error_ = why;
        return false;
    }

    bool atSeparator() const { return atEnd() || peek() == QLatin1Char(',') || peek() == QLatin1Char(';'); }

    bool separatorFollows()
    {
        return skipSpaceAndComments() && (atSeparator() || refuse(QStringLiteral("a comma is missing before “%1”").arg(rest())));
    }

    // Blanks and (nested, escaped) comments; false on a comment left open.
    bool skipSpaceAndComments()
    {
        int depth = 0;
        for (; !atEnd(); ++at_) {
            const QChar c = peek();
            // A backslash escapes the next character only inside a comment, so "(a \) b)" is one
            // comment.
            if (c == QLatin1Char('\\') && depth > 0)
                ++at_;
            else if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth > 0)
                --depth;
            else if (depth == 0 && !c.isSpace())
                return true;
        }
        // Returning true at a non-blank character leaves at_ on it; reaching the end is accepted
        // unless a comment is still open.
        return depth == 0 || refuse(QStringLiteral("a comment in parentheses is not closed"));
    }

    std::optional<Word> word()
    {
        if (peek() == QLatin1Char('"'))
            return quotedString();
        const qsizetype start = at_;
        while (!atEnd() && (isAtomCharacter(peek()) || peek() == QLatin1Char('.')))
            ++at_;
        // No atom characters at all (at "<" or "@", say) means no word, which ends a phrase
        // without an error.
        if (at_ == start)
            return std::nullopt;
        return Word{text_.mid(start, at_ - start), false};
    }

    std::optional<Word> quotedString()
    {
        QString content;
        for (++at_; !atEnd(); ++at_) {
            QChar c = peek();
            if (c == QLatin1Char('"')) {
                ++at_;
                return Word{content, true};
            }
            if (c == QLatin1Char('\\') && at_ + 1 < text_.size())
                c = text_.at(++at_);
            content += c;
        }
        refuse(QStringLiteral("a quotation mark is not closed"));
        return std::nullopt;
    }

    // The words up to the first character that is none of theirs.
    std::optional<QList<Word>> phrase()
    {
        QList<Word> words;
        while (skipSpaceAndComments() && !atEnd()) {
            std::optional<Word> next = word();
            if (!next)
                break;
            words.append(*next);
        }
        // word() returns nothing both at a plain stop and on an open quote, and an open comment
        // also just ends the loop; only error_ tells them apart.
        if (!error_.isEmpty())
            return std::nullopt;
        return words;
    }

    static QString joined(const QList<Word>& words)
    {
        QStringList texts;
        for (const Word& word : words)
            texts.append(word.text);
        return texts.join(QLatin1Char(' '));
    }

    // A mailbox, or a group where groups may stand (not inside another one).
    bool address(QStringList& mailboxes, bool groupAllowed)
    {
        const qsizetype start = at_;
        const std::optional<QList<Word>> words = phrase();
        if (!words)
            return false;
        if (peek() == QLatin1Char('@'))
            return addressSpecAfter(*words, start, mailboxes, QString());
        if (peek() == QLatin1Char('<'))
            return angleAddress(joined(*words), mailboxes);
        // A group needs a name and is not allowed inside a group, where the ":" falls through to
        // the refusal below.
        if (peek() == QLatin1Char(':') && !words->isEmpty() && groupAllowed)
            return group(mailboxes);
        return refuse(QStringLiteral("“%1” is not a mail address").arg(typedFrom(start)));
    }

    bool addressSpecAfter(const QList<Word>& localWords, qsizetype start, QStringList& mailboxes, const QString& name)
    {
        if (localWords.size() != 1 || localWords.first().text.isEmpty())
            return refuse(QStringLiteral("“%1” has no valid name before its @").arg(typedFrom(start)));
        ++at_;  // the "@"
        const std::optional<QString> domainText = domain();
        if (!domainText)
            return false;
        const Word& local = localWords.first();
        QString localText = local.text;
        // A quoted local part is quoted again so the address keeps the quotes it needs, as in "a
        // b"@x.org.
        if (local.quoted)
            localText = MailAddressList::quoted(localText);
        const QString address = localText + QLatin1Char('@') + *domainText;
        mailboxes.append(name.isEmpty() ? address : name + QStringLiteral(" <") + address + QLatin1Char('>'));
        return true;
    }

    std::optional<QString> domain()
    {
        skipSpaceAndComments();
        if (peek() == QLatin1Char('[')) {
            // A domain literal runs to the first "]" and is kept with its brackets, its inside
            // unchecked.
            const qsizetype close = text_.indexOf(QLatin1Char(']'), at_);
            if (close < 0) {
                refuse(QStringLiteral("a “[” in an address is not closed"));
                return std::nullopt;
            }
            const QString literal = text_.mid(at_, close - at_ + 1);
            at_ = close + 1;
            return literal;
        }
        const std::optional<Word> name = word();
        // word() accepts dots anywhere, so leading, trailing and doubled dots are refused here:
        // "x..org" fails.
        if (!name || name->quoted || name->text.startsWith(QLatin1Char('.')) || name->text.endsWith(QLatin1Char('.'))
            || name->text.contains(QStringLiteral(".."))) {
            refuse(QStringLiteral("an address has no valid domain after its @"));
            return std::nullopt;
        }
        return name->text;
    }

    bool angleAddress(const QString& name, QStringList& mailboxes)
    {
        ++at_;  // the "<"
        const qsizetype start = at_;
        const std::optional<QList<Word>> local = phrase();
        if (!local)
            return false;
        if (peek() != QLatin1Char('@'))
            return refuse(QStringLiteral("“<%1” is not a mail address").arg(rest()));
        if (!addressSpecAfter(*local, start, mailboxes, name) || !skipSpaceAndComments())
            return false;
        if (peek() != QLatin1Char('>'))
            return refuse(QStringLiteral("a “>” is missing after the address of %1").arg(name.isEmpty() ? mailboxes.last() : name));
        ++at_;
        return true;
    }

    bool group(QStringList& mailboxes)
    {
        ++at_;  // the ":"
        // Inside a group ";" ends the group instead of separating entries, and commas between
        // members are skipped.
        while (skipSpaceAndComments() && !atEnd() && peek() != QLatin1Char(';')) {
            if (peek() == QLatin1Char(',')) {
                ++at_;
                continue;
            }
            if (!address(mailboxes, false) || !separatorFollows())
                return false;
        }
        if (peek() != QLatin1Char(';'))
            return refuse(QStringLiteral("a group of addresses is not ended by “;”"));
        // The group's own name is dropped; only its members reach the list.
        ++at_;
        return true;
    }

    const QString& text_;
    qsizetype at_ = 0;
    QString error_;
};

} // namespace

QString MailAddressList::quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped; the other order would also double the
    // backslash just put before each quote.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString MailAddressList::format(const QStringList& mailboxes)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    QStringList typed;
    for (const QString& mailbox : mailboxes) {
        const qsizetype open = mailbox.lastIndexOf(QLatin1Char('<'));
        // open > 0 means text stands before "<"; a bare address, or one that starts with "<", has
        // no name to quote.
        const QString name = open > 0 ? mailbox.left(open).trimmed() : QString();
        const bool needsQuotes = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return specials.contains(c); });
        const bool alreadyQuoted = name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')) && name.size() >= 2;
        typed.append(needsQuotes && !alreadyQuoted ? quoted(name) + QLatin1Char(' ') + mailbox.mid(open) : mailbox);
    }
    return typed.join(QStringLiteral(", "));
}

std::optional<QStringList> MailAddressList::parse(const QString& text, QString* error)
{
    Reader reader(text);
    std::optional<QStringList> mailboxes = reader.addressList();
    // error is written only on failure, and only when a pointer was given.
    if (!mailboxes && error)
        *error = reader.error();
    return mailboxes;
}

} // namespace ns
