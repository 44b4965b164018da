/*
 * Turns uniform type identifiers into file name patterns from a fixed table that is built once, on
 * first use. A lookup walks the identifier's row. An entry marked with '=' is another identifier,
 * and its patterns are gathered first, at that place. A plain entry becomes "*.ext" unless the
 * list already holds it. namePatterns gathers over several identifiers into one list, accepts
 * tests a file name against that list, and nameFilter writes the list as a file dialog's filter
 * line.
 */
#include "platform/ui/DocumentPickerTypes.h"

#include <QHash>
#include <QRegularExpression>

namespace ui {

namespace {

// Extensions by identifier. The broad identifiers list the narrower ones they cover,
// each prefixed with '=' (an identifier, not an extension).
const QHash<QString, QStringList>& table()
{
    // A function-local static initialiser fills the table once, on the first call, and every later
    // lookup shares it.
    static const QHash<QString, QStringList> types = [] {
        const std::initializer_list<std::pair<const char*, const char*>> rows = {
            {"public.text", "=public.plain-text =public.rtf =public.xml =public.comma-separated-values-text "
                            "=public.log =public.source-code =public.html =public.yaml md markdown"},
            {"public.plain-text", "txt text"},
            {"public.utf8-plain-text", "txt text"},
            {"public.utf16-plain-text", "txt text"},
            {"public.rtf", "rtf"},
            {"public.xml", "xml xsl plist"},
            {"public.comma-separated-values-text", "csv"},
            {"public.log", "log"},
            {"public.source-code", "=public.c-source =public.c-header =public.c-plus-plus-source "
                                   "=public.objective-c-source =public.objective-c-plus-plus-source "
                                   "=com.sun.java-source =com.netscape.javascript-source =public.css "
                                   "=public.php-script =public.script =com.apple.xcode.strings-text"},
            {"public.c-source", "c"},
            {"public.c-header", "h hpp hh"},
            {"public.c-plus-plus-source", "cpp cc cxx"},
            {"public.objective-c-source", "m"},
            {"public.objective-c-plus-plus-source", "mm"},
            {"com.sun.java-source", "java"},
            {"com.netscape.javascript-source", "js"},
            {"public.css", "css"},
            {"public.php-script", "php"},
            {"public.shell-script", "sh csh bash zsh"},
            {"public.script", "=public.shell-script py pl rb"},
            {"public.yaml", "yaml yml"},
            {"com.apple.property-list", "plist"},
            {"com.apple.xcode.strings-text", "strings"},
            {"public.html", "html htm"},
            {"public.xhtml", "xhtml"},
            {"com.adobe.pdf", "pdf"},
            {"public.image", "=public.png =public.jpeg =com.compuserve.gif =com.microsoft.bmp =public.tiff =public.heic"},
            {"public.png", "png"},
            {"public.jpeg", "jpg jpeg"},
            {"com.compuserve.gif", "gif"},
            {"com.microsoft.bmp", "bmp"},
            {"public.tiff", "tif tiff"},
            {"public.heic", "heic"},
            {"com.microsoft.word.doc", "doc"},
            {"org.openxmlformats.wordprocessingml.document", "docx"},
            {"com.microsoft.excel.xls", "xls"},
            {"org.openxmlformats.spreadsheetml.sheet", "xlsx"},
            {"com.microsoft.powerpoint.ppt", "ppt"},
            {"org.openxmlformats.presentationml.presentation", "pptx"},
            {"com.apple.iwork.pages.pages", "pages"},
            {"com.apple.iwork.numbers.numbers", "numbers"},
            {"com.apple.iwork.keynote.key", "key keynote"},
            {"public.audio", "=public.mp3 =public.mpeg-4-audio =com.microsoft.waveform-audio =com.apple.coreaudio-format"},
            {"public.mp3", "mp3"},
            {"public.mpeg-4-audio", "m4a"},
            {"com.microsoft.waveform-audio", "wav"},
            {"com.apple.coreaudio-format", "caf"},
            {"public.movie", "=public.video"},
            {"public.video", "=public.mpeg-4 =com.apple.quicktime-movie =public.avi =public.3gpp =public.3gpp2 "
                             "=com.apple.m4v-video =public.mpeg mkv wmv"},
            {"public.mpeg-4", "mp4"},
            {"com.apple.quicktime-movie", "mov"},
            {"public.avi", "avi"},
            {"public.3gpp", "3gp"},
            {"public.3gpp2", "3g2"},
            {"com.apple.m4v-video", "m4v"},
            {"public.mpeg", "mpg mpeg"},
            {"public.zip-archive", "zip"},
            {"com.pkware.zip-archive", "zip"},
        };
        QHash<QString, QStringList> built;
        for (const auto& [type, entries] : rows)
            built.insert(QString::fromLatin1(type), QString::fromLatin1(entries).split(QLatin1Char(' ')));
        return built;
    }();
    return types;
}

void appendPatternsOf(const QString& documentType, QStringList& patterns)
{
    // An identifier not in the table gives an empty row, so it adds nothing.
    for (const QString& entry : table().value(documentType)) {
        if (entry.startsWith(QLatin1Char('='))) {
            // The covered identifier's patterns go in at this point, before the row's later
            // entries. For example, "public.script" gives *.sh *.csh *.bash *.zsh and then *.py
            // *.pl *.rb.
            appendPatternsOf(entry.mid(1), patterns);
            continue;
        }
        const QString pattern = QStringLiteral("*.") + entry;
        // Each pattern is kept once, where it is first met. "*.zip" from both zip rows, or
        // "*.plist" from public.xml and the property list row, appears a single time. The check is
        // a linear scan of the list gathered so far.
        if (!patterns.contains(pattern))
            patterns.append(pattern);
    }
}

} // namespace

QStringList DocumentPickerTypes::patternsOf(const QString& documentType)
{
    QStringList patterns;
    appendPatternsOf(documentType, patterns);
    return patterns;
}

QStringList DocumentPickerTypes::namePatterns(const QStringList& documentTypes)
{
    QStringList patterns;
    // All the types share one list, so a pattern common to two of them still appears once. An
    // empty list of types gives no patterns.
    for (const QString& type : documentTypes)
        appendPatternsOf(type, patterns);
    return patterns;
}

bool DocumentPickerTypes::accepts(const QStringList& documentTypes, const QString& fileName)
{
    for (const QString& pattern : namePatterns(documentTypes)) {
        // The wildcard becomes an expression anchored at both ends, so "*.txt" matches all of
        // "Notes.TXT" but not "notes.txt.bak". When there are no patterns, as for unknown
        // identifiers, no name is accepted.
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        if (expression.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QString DocumentPickerTypes::nameFilter(const QStringList& documentTypes, const QString& name)
{
    // For {"public.png", "public.jpeg"} named "Pictures" this gives "Pictures (*.png *.jpg
    // *.jpeg)". With no patterns, the parentheses stay empty.
    return QStringLiteral("%1 (%2)").arg(name, namePatterns(documentTypes).join(QLatin1Char(' ')));
}

} // namespace ui
