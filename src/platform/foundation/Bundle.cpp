/*
 * Serves resources compiled in under ":/" and a string table parsed from "Localizable.strings". A
 * small cursor parser walks the table's text: each pass skips blanks and comments, then reads
 * `"key" = "value";`, or skips the rest of the line when that fails. The table is parsed once, on
 * the first lookup. localizedString() answers with the key itself when the table lacks it.
 */
#include "platform/foundation/Bundle.h"

#include <QFile>

namespace ns {

namespace {

// Holds only a reference to the text, which must outlive the parser; parseStringsTable()'s
// argument does for the length of the call.
class StringsParser {
public:
    explicit StringsParser(const QString& text) : text_(text) {}

    QHash<QString, QString> parse()
    {
        QHash<QString, QString> entries;
        // Every pass starts at a character that is neither blank nor a comment. Several entries
        // may share a line: `"a" = "b"; "c" = "d";` yields both. A duplicate key keeps the later
        // value, and `x = "y";` is skipped up to the newline.
        while (skipSpaceAndComments()) {
            QString key;
            QString value;
            if (readQuoted(key) && expect(QLatin1Char('=')) && readQuoted(value) && expect(QLatin1Char(';')))
                entries.insert(key, value);
            else
                skipLine();
        }
        return entries;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }

    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            if (text_[pos_].isSpace()) {
                ++pos_;
            } else if (text_.mid(pos_, 2) == QLatin1String("/*")) {
                const qsizetype end = text_.indexOf(QLatin1String("*/"), pos_ + 2);
                pos_ = end < 0 ? text_.size() : end + 2;
            } else if (text_.mid(pos_, 2) == QLatin1String("//")) {
                skipLine();
            } else {
                return true;
            }
        }
        return false;
    }

    void skipLine()
    {
        const qsizetype end = text_.indexOf(QLatin1Char('\n'), pos_);
        pos_ = end < 0 ? text_.size() : end + 1;
    }

    bool expect(QChar c)
    {
        skipSpaceAndComments();
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        // Also skips what follows the symbol, so the next readQuoted() starts right at the quote.
        skipSpaceAndComments();
        return true;
    }

    bool readQuoted(QString& out)
    {
        if (atEnd() || text_[pos_] != QLatin1Char('"'))
            return false;
        // `\n` and `\t` become a newline and a tab. Any other escaped character is kept as is, so
        // `\"` gives a quote and `\\` a backslash. A backslash that is the last character is kept
        // literally.
        for (++pos_; !atEnd(); ++pos_) {
            const QChar c = text_[pos_];
            if (c == QLatin1Char('"')) {
                ++pos_;
                return true;
            }
            if (c == QLatin1Char('\\') && pos_ + 1 < text_.size()) {
                const QChar escaped = text_[++pos_];
                out += escaped == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                     : escaped == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                     : escaped;
            } else {
                out += c;
            }
        }
        // The text ended before the closing quote, so the entry is dropped.
        return false;
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

} // namespace

QHash<QString, QString> Bundle::parseStringsTable(const QString& text)
{
    return StringsParser(text).parse();
}

const QHash<QString, QString>& Bundle::table()
{
    // A missing resource gives no bytes and an empty table, so every key maps to itself.
    static const QHash<QString, QString> entries =
        parseStringsTable(QString::fromUtf8(resourceData(QStringLiteral("Localizable.strings"))));
    return entries;
}

QString Bundle::bundleIdentifier()
{
    return QStringLiteral("example.orvane.quilmet");
}

QString Bundle::localizedString(const QString& key)
{
    // Only a null key gives null; an empty but non-null key is looked up like any other.
    if (key.isNull())
        return QString();
    const auto found = table().constFind(key);
    return found == table().constEnd() ? key : *found;
}

QString Bundle::resourcePath(const QString& name)
{
    const QString path = QStringLiteral(":/") + name;
    return QFile::exists(path) ? path : QString();
}

QByteArray Bundle::resourceData(const QString& name)
{
    QFile file(QStringLiteral(":/") + name);
    // A missing resource and an empty one both give empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString localized(const char* key)
{
    return Bundle::localizedString(QString::fromLatin1(key));
}

} // namespace ns
