/*
 * Implements StringEncoding on a fixed table of entries. A registry, built on first use, keeps
 * only the entries whose converter opens and indexes them by number and by lowercased name. Every
 * public call looks its entry up there first and answers as for an unknown encoding when it is
 * absent. Decoding takes a fast path where the unit count is known beforehand: UTF-8 through
 * Utf8Decoder, and pages of one byte a character through a SingleByteTable read lazily from the
 * converter. Everything else goes to ICU or iconv, with the marked Unicode forms and HZ handling
 * byte-order marks and ASCII shifts around the converter call.
 */
#include "platform/foundation/StringEncoding.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/IconvConverter.h"
#include "platform/foundation/IcuConverter.h"
#include "platform/foundation/SingleByteTable.h"
#include "platform/foundation/Utf8Decoder.h"

#include <QByteArrayView>
#include <QHash>

#include <array>
#include <mutex>

namespace ns {

namespace {

// Utf8 is ICU's string function, much faster than a converter on large files.
enum class Engine { Icu, Iconv, Utf8 };

// An unmarked Unicode form: which mark stands for which byte order.
struct MarkedForm {
    // decodeMarked strips whichever of the two marks prefixes the input and hands the rest to the
    // converter of that order; encodeMarked only ever writes the little-endian mark.
    QByteArrayView littleEndianMark;
    QByteArrayView bigEndianMark;
    const char* littleEndianConverter;
    const char* bigEndianConverter;
};

// ICU's own "UTF-16" and "UTF-32" read unmarked text as big-endian; ours assume
// little-endian, so they sit on the fixed-order converters.
const MarkedForm utf16Form{QByteArrayView("\xFF\xFE", 2), QByteArrayView("\xFE\xFF", 2), "UTF-16LE", "UTF-16BE"};
// The sizes are given because the literals hold NUL bytes: a view measured up to its terminator
// would end at the first zero, giving a two-byte little-endian mark and an empty big-endian one.
const MarkedForm utf32Form{QByteArrayView("\xFF\xFE\0\0", 4), QByteArrayView("\0\0\xFE\xFF", 4), "UTF-32LE",
                           "UTF-32BE"};

// One encoding: its number, the IANA name that also serves name lookup, the English name passed
// through the string table, and the engine with the converter name handed to it. The converter
// name can differ from the IANA name, as for ISO-8859-11, CP949 and the DOS pages.
struct Entry {
    StringEncoding::Number number;
    const char* ianaName;
    const char* displayName;
    Engine engine;
    const char* converter;
    const char* aliases;  // separated by blanks
    // Set only for the unmarked UTF-16 and UTF-32; it routes decode and encode through the mark
    // handling and keeps the entry from getting a byte table.
    const MarkedForm* markedForm = nullptr;
    // Set only for HZ; encode then goes through fromTextEndingUnshifted, and no byte table is
    // built for it.
    bool shiftsBackOnlyBeforeAscii = false;
};

using SE = StringEncoding;

// Order matters: availableEncodings() lists entries in this order, and Registry keys its lazily
// built tables by an entry's position here. When two entries share a name or alias, the later one
// wins the lookup, since QHash::insert replaces the value. An entry whose converter does not open
// is left out entirely, names included.
const Entry entries[] = {
    {SE::ASCII, "US-ASCII", "ASCII", Engine::Icu, "US-ASCII", "ASCII ANSI_X3.4-1968 csASCII"},
    {SE::UTF16, "UTF-16", "Unicode (UTF-16)", Engine::Icu, "UTF-16LE", "", &utf16Form},
    {SE::UTF16BE, "UTF-16BE", "Unicode (UTF-16 Big-Endian)", Engine::Icu, "UTF-16BE", ""},
    {SE::UTF8, "UTF-8", "Unicode (UTF-8)", Engine::Utf8, "UTF-8", "UTF8"},
    {SE::UTF16LE, "UTF-16LE", "Unicode (UTF-16 Little-Endian)", Engine::Icu, "UTF-16LE", ""},
    {SE::UTF32, "UTF-32", "Unicode (UTF-32)", Engine::Icu, "UTF-32LE", "", &utf32Form},
    {SE::UTF32BE, "UTF-32BE", "Unicode (UTF-32 Big-Endian)", Engine::Icu, "UTF-32BE", ""},
    {SE::UTF32LE, "UTF-32LE", "Unicode (UTF-32 Little-Endian)", Engine::Icu, "UTF-32LE", ""},
    {SE::ISO8859_1, "ISO-8859-1", "Western (ISO 8859-1)", Engine::Icu, "ISO-8859-1", "ISO_8859-1 latin1 l1 csISOLatin1"},
    {SE::ISO8859_2, "ISO-8859-2", "Central European (ISO 8859-2)", Engine::Icu, "ISO-8859-2", "ISO_8859-2 latin2 l2"},
    {SE::ISO8859_3, "ISO-8859-3", "South European (ISO 8859-3)", Engine::Icu, "ISO-8859-3", "ISO_8859-3 latin3 l3"},
    {SE::ISO8859_4, "ISO-8859-4", "Baltic (ISO 8859-4)", Engine::Icu, "ISO-8859-4", "ISO_8859-4 latin4 l4"},
    {SE::ISO8859_5, "ISO-8859-5", "Cyrillic (ISO 8859-5)", Engine::Icu, "ISO-8859-5", "ISO_8859-5 cyrillic"},
    {SE::ISO8859_6, "ISO-8859-6", "Arabic (ISO 8859-6)", Engine::Icu, "ISO-8859-6", "ISO_8859-6 arabic"},
    {SE::ISO8859_7, "ISO-8859-7", "Greek (ISO 8859-7)", Engine::Icu, "ISO-8859-7", "ISO_8859-7 greek"},
    {SE::ISO8859_8, "ISO-8859-8", "Hebrew (ISO 8859-8)", Engine::Icu, "ISO-8859-8", "ISO_8859-8 hebrew"},
    {SE::ISO8859_9, "ISO-8859-9", "Turkish (ISO 8859-9)", Engine::Icu, "ISO-8859-9", "ISO_8859-9 latin5 l5"},
    {SE::ISO8859_10, "ISO-8859-10", "Nordic (ISO 8859-10)", Engine::Icu, "ISO-8859-10", "ISO_8859-10 latin6 l6"},
    {SE::ISO8859_11, "ISO-8859-11", "Thai (ISO 8859-11)", Engine::Icu, "iso-8859_11-2001", "ISO_8859-11"},
    {SE::ISO8859_13, "ISO-8859-13", "Baltic (ISO 8859-13)", Engine::Icu, "ISO-8859-13", "ISO_8859-13 latin7"},
    {SE::ISO8859_14, "ISO-8859-14", "Celtic (ISO 8859-14)", Engine::Icu, "ISO-8859-14", "ISO_8859-14 latin8"},
    {SE::ISO8859_15, "ISO-8859-15", "Western (ISO 8859-15)", Engine::Icu, "ISO-8859-15", "ISO_8859-15 latin9"},
    {SE::ISO8859_16, "ISO-8859-16", "South-Eastern European (ISO 8859-16)", Engine::Iconv, "ISO-8859-16",
     "ISO_8859-16 latin10"},
    {SE::Windows1250, "windows-1250", "Central European (Windows-1250)", Engine::Icu, "windows-1250", "cp1250"},
    {SE::Windows1251, "windows-1251", "Cyrillic (Windows-1251)", Engine::Icu, "windows-1251", "cp1251"},
    {SE::Windows1252, "windows-1252", "Western (Windows-1252)", Engine::Icu, "windows-1252", "cp1252"},
    {SE::Windows1253, "windows-1253", "Greek (Windows-1253)", Engine::Icu, "windows-1253", "cp1253"},
    {SE::Windows1254, "windows-1254", "Turkish (Windows-1254)", Engine::Icu, "windows-1254", "cp1254"},
    {SE::Windows1255, "windows-1255", "Hebrew (Windows-1255)", Engine::Icu, "windows-1255", "cp1255"},
    {SE::Windows1256, "windows-1256", "Arabic (Windows-1256)", Engine::Icu, "windows-1256", "cp1256"},
    {SE::Windows1257, "windows-1257", "Baltic (Windows-1257)", Engine::Icu, "windows-1257", "cp1257"},
    {SE::Windows1258, "windows-1258", "Vietnamese (Windows-1258)", Engine::Icu, "windows-1258", "cp1258"},
    {SE::MacRoman, "macintosh", "Western (Mac Roman)", Engine::Icu, "macintosh", "mac macroman x-mac-roman"},
    {SE::MacCentralEurope, "x-mac-ce", "Central European (Mac)", Engine::Icu, "x-mac-ce",
     "MAC-CENTRALEUROPE x-mac-centraleurroman"},
    {SE::MacCyrillic, "x-mac-cyrillic", "Cyrillic (Mac)", Engine::Icu, "x-mac-cyrillic", "MAC-CYRILLIC maccyrillic"},
    {SE::IBM852, "IBM852", "Central European (DOS 852)", Engine::Icu, "IBM852", "cp852"},
    {SE::IBM855, "IBM855", "Cyrillic (DOS 855)", Engine::Icu, "IBM855", "cp855"},
    {SE::IBM866, "IBM866", "Cyrillic (DOS 866)", Engine::Icu, "IBM866", "cp866"},
    {SE::KOI8R, "KOI8-R", "Cyrillic (KOI8-R)", Engine::Icu, "KOI8-R", "csKOI8R"},
    {SE::KOI8U, "KOI8-U", "Ukrainian (KOI8-U)", Engine::Icu, "KOI8-U", ""},
    {SE::TIS620, "TIS-620", "Thai (TIS-620)", Engine::Icu, "TIS-620", "TIS620"},
    {SE::Windows874, "windows-874", "Thai (Windows-874)", Engine::Icu, "windows-874", "cp874"},
    {SE::ShiftJIS, "Shift_JIS", "Japanese (Shift_JIS)", Engine::Icu, "Shift_JIS", "SJIS MS_Kanji csShiftJIS x-sjis"},
    {SE::EUCJP, "EUC-JP", "Japanese (EUC-JP)", Engine::Icu, "EUC-JP", "x-euc-jp"},
    {SE::ISO2022JP, "ISO-2022-JP", "Japanese (ISO-2022-JP)", Engine::Icu, "ISO-2022-JP", "csISO2022JP"},
    {SE::GB18030, "GB18030", "Chinese Simplified (GB18030)", Engine::Icu, "GB18030", ""},
    {SE::GBK, "GBK", "Chinese Simplified (GBK)", Engine::Icu, "GBK", "CP936 windows-936"},
    {SE::GB2312, "GB2312", "Chinese Simplified (GB2312)", Engine::Icu, "GB2312", "EUC-CN csGB2312"},
    {SE::HZGB2312, "HZ-GB-2312", "Chinese Simplified (HZ)", Engine::Icu, "HZ-GB-2312", "HZ", nullptr, true},
    {SE::Big5, "Big5", "Chinese Traditional (Big5)", Engine::Icu, "Big5", "csBig5 cp950"},
    {SE::Big5HKSCS, "Big5-HKSCS", "Chinese Traditional (Big5-HKSCS)", Engine::Icu, "Big5-HKSCS", "big5hkscs"},
    {SE::EUCTW, "EUC-TW", "Chinese Traditional (EUC-TW)", Engine::Icu, "EUC-TW", "x-euc-tw"},
    {SE::EUCKR, "EUC-KR", "Korean (EUC-KR)", Engine::Icu, "EUC-KR", "csEUCKR"},
    // ICU's "CP949" is IBM's table; the unified Hangul code is its "windows-949".
    {SE::CP949, "CP949", "Korean (Windows-949)", Engine::Icu, "windows-949", "UHC windows-949 ks_c_5601-1987"},
    {SE::ISO2022KR, "ISO-2022-KR", "Korean (ISO-2022-KR)", Engine::Icu, "ISO-2022-KR", "csISO2022KR"},
    {SE::ISO2022CN, "ISO-2022-CN", "Chinese (ISO-2022-CN)", Engine::Icu, "ISO-2022-CN", ""},
    {SE::VISCII, "VISCII", "Vietnamese (VISCII)", Engine::Iconv, "VISCII", "csVISCII"},
    {SE::CP437, "IBM437", "Latin-US (DOS 437)", Engine::Icu, "ibm-437", "cp437 437 csPC8CodePage437"},
    {SE::CP737, "CP737", "Greek (DOS 737)", Engine::Icu, "ibm-737", "IBM737 737"},
    {SE::CP775, "IBM775", "Baltic (DOS 775)", Engine::Icu, "ibm-775", "cp775 775 csPC775Baltic"},
    {SE::CP850, "IBM850", "Western European (DOS 850)", Engine::Icu, "ibm-850", "cp850 850 csPC850Multilingual"},
    {SE::CP857, "IBM857", "Turkish (DOS 857)", Engine::Icu, "ibm-857", "cp857 857 csIBM857"},
    {SE::CP860, "IBM860", "Portuguese (DOS 860)", Engine::Icu, "ibm-860", "cp860 860 csIBM860"},
    {SE::CP861, "IBM861", "Icelandic (DOS 861)", Engine::Icu, "ibm-861", "cp861 861 cp-is csIBM861"},
    {SE::CP862, "IBM862", "Hebrew (DOS 862)", Engine::Icu, "ibm-862", "cp862 862 csPC862LatinHebrew"},
    {SE::CP863, "IBM863", "Canadian French (DOS 863)", Engine::Icu, "ibm-863", "cp863 863 csIBM863"},
    {SE::CP864, "IBM864", "Arabic (DOS 864)", Engine::Icu, "ibm-864", "cp864 csIBM864"},
    {SE::CP865, "IBM865", "Nordic (DOS 865)", Engine::Icu, "ibm-865", "cp865 865 csIBM865"},
    {SE::CP869, "IBM869", "Greek (DOS 869)", Engine::Icu, "ibm-869", "cp869 869 cp-gr csIBM869"},
    {SE::GeorgianPS, "GEORGIAN-PS", "Georgian (PS)", Engine::Iconv, "GEORGIAN-PS", ""},
    {SE::GeorgianAcademy, "GEORGIAN-ACADEMY", "Georgian (Academy)", Engine::Iconv, "GEORGIAN-ACADEMY", ""},
    {SE::Johab, "JOHAB", "Korean (Johab)", Engine::Iconv, "JOHAB", "cp1361"},
};

// Utf8 entries are checked through ICU with their converter name, as Icu entries are; only Iconv
// entries ask iconv.
bool converterOpens(const Entry& entry)
{
    return entry.engine == Engine::Iconv ? IconvConverter::opens(entry.converter)
                                         : IcuConverter::opens(entry.converter);
}

// UTF-8 uses ICU's string function rather than a converter; the Icu case leaves the switch and
// reaches the converter call below, so every engine value returns a result.
std::optional<QString> toText(QByteArrayView bytes, Engine engine, const char* converter)
{
    switch (engine) {
    case Engine::Utf8:
        return IcuConverter::utf8ToText(bytes);
    case Engine::Iconv:
        return IconvConverter::toText(bytes, converter);
    case Engine::Icu:
        break;
    }
    return IcuConverter::toText(bytes, converter);
}

// The available entries, found by number and by name; built once, then only read.
class Registry {
public:
    // Built on the first call; initialization of a function-local static is thread-safe in C++.
    // Since the registry is only read afterwards, concurrent callers share it without a lock,
    // apart from the once-flags below.
    static const Registry& instance()
    {
        static const Registry registry;
        return registry;
    }

    // Null for a number that is unknown or whose converter did not open; the callers below treat
    // both alike.
    const Entry* entry(SE::Number number) const { return byNumber_.value(number); }

    // The entry's table of characters when it has one byte a character, read on first use.
    const std::optional<SingleByteTable>& singleByteTable(const Entry& entry) const
    {
        // The entry must be an element of entries, as every pointer stored in byNumber_ is; the
        // pointer difference is then its position, e.g. UTF-8, the fourth entry, gives index 3.
        const size_t index = size_t(&entry - entries);
        // call_once builds each table exactly once even when threads race on first use; later
        // calls only read tables_, which is why a reference into it can be returned.
        std::call_once(tableRead_[index], [&] {
            // Marked forms and HZ are never probed, so they keep an empty table and always decode
            // through their converters. For other encodings of several bytes a character,
            // SingleByteTable::of answers nothing. Only the ISO 8859 pages, recognized by their
            // IANA name prefix, are told they place C1 controls at 80 to 9F.
            if (!entry.markedForm && !entry.shiftsBackOnlyBeforeAscii)
                tables_[index] = SingleByteTable::of(
                    [&](QByteArrayView byte) { return toText(byte, entry.engine, entry.converter); },
                    QByteArrayView(entry.ianaName).startsWith("ISO-8859-"));
        });
        return tables_[index];
    }
    // Keys were lowercased at registration, so "Latin1" and "LATIN1" both find ISO-8859-1; a name
    // of an unavailable encoding was never inserted and gives Invalid.
    SE::Number numberForName(const QString& name) const { return byName_.value(name.toLower(), SE::Invalid); }
    const QList<SE::Number>& available() const { return available_; }

private:
    // Each entry is tried once; one whose converter fails to open gets neither a number nor a name
    // mapping, so the whole API treats it as unknown.
    Registry()
    {
        for (const Entry& entry : entries) {
            if (!converterOpens(entry))
                continue;
            available_.append(entry.number);
            byNumber_.insert(entry.number, &entry);
            // Aliases split on blanks with empty parts skipped, so an entry with an empty alias
            // string still registers its IANA name.
            const QStringList names = QString::fromLatin1(entry.aliases).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                    << QString::fromLatin1(entry.ianaName);
            for (const QString& name : names)
                byName_.insert(name.toLower(), entry.number);
        }
    }

    static constexpr size_t entryCount = sizeof(entries) / sizeof(entries[0]);

    QList<SE::Number> available_;
    // Mutable because the tables fill in lazily from the const singleByteTable(); one flag and one
    // slot per entry, indexed by array position.
    mutable std::array<std::once_flag, entryCount> tableRead_;
    mutable std::array<std::optional<SingleByteTable>, entryCount> tables_;
    QHash<quint64, const Entry*> byNumber_;
    QHash<QString, SE::Number> byName_;
};

// Utf8 entries encode through ICU's converter, here under the converter name UTF-8, unlike
// decoding, which uses ICU's string function.
std::optional<QByteArray> fromText(const QString& text, Engine engine, const char* converter)
{
    return engine == Engine::Iconv ? IconvConverter::fromText(text, converter)
                                   : IcuConverter::fromText(text, converter);
}

// HZ's shifts back to ASCII ("~}") where the text is in ASCII already taken out.
QByteArray withoutIdleHzShifts(const QByteArray& bytes)
{
    QByteArray kept;
    kept.reserve(bytes.size());
    // chinese is true between a kept "~{" and its "~}". Example: "~}A~{xy~}" becomes "A~{xy~}":
    // the leading idle shift is dropped, while the shift closing the Chinese run is kept.
    bool chinese = false;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const char byte = bytes.at(index);
        const char next = index + 1 < bytes.size() ? bytes.at(index + 1) : '\0';
        // In Chinese mode bytes are copied two at a time as one character, so a "~" inside a pair
        // is not taken for an escape; only "~}" at a pair boundary ends the mode. A lone last byte
        // is copied alone.
        if (chinese) {
            kept.append(byte);
            if (byte == '~' && next == '}') {
                kept.append(next);
                chinese = false;
                ++index;
            } else if (index + 1 < bytes.size()) {
                kept.append(next);
                ++index;
            }
        } else if (byte == '~' && next == '}') {
            ++index;
        } else {
            kept.append(byte);
            // Any other "~" escape keeps its next byte with it, so the second tilde of "~~" cannot
            // be read as the start of "~}"; only "~{" enters Chinese mode.
            if (byte == '~' && next != '\0') {
                kept.append(next);
                chinese = next == '{';
                ++index;
            }
        }
    }
    return kept;
}

// ICU's HZ converter ends a text that ends in Chinese without the shift back to
// ASCII, which it writes only before an ASCII character: convert one more and take
// that character off again. It also shifts back where the text is in ASCII (at its
// start, after "~~"), although HZ starts in ASCII: those shifts go.
std::optional<QByteArray> fromTextEndingUnshifted(const QString& text, const Entry& entry)
{
    // For example, text ending in a Chinese character converts with the added space as "...~} ",
    // and chopping the last byte leaves the closing shift; text ending in ASCII just loses the
    // space again. A failed conversion is passed on as nothing.
    std::optional<QByteArray> bytes = fromText(text + QLatin1Char(' '), entry.engine, entry.converter);
    if (!bytes)
        return bytes;
    bytes->chop(1);
    return withoutIdleHzShifts(*bytes);
}

// The little-endian mark is tried first. E.g. UTF-16 bytes FE FF 00 41 lose the big-endian mark
// and decode 00 41 as UTF-16BE, giving "A"; bytes 41 00 with no mark decode as UTF-16LE, also "A".
std::optional<QString> decodeMarked(QByteArrayView bytes, const MarkedForm& form)
{
    if (bytes.startsWith(form.littleEndianMark))
        return IcuConverter::toText(bytes.sliced(form.littleEndianMark.size()), form.littleEndianConverter);
    if (bytes.startsWith(form.bigEndianMark))
        return IcuConverter::toText(bytes.sliced(form.bigEndianMark.size()), form.bigEndianConverter);
    return IcuConverter::toText(bytes, form.littleEndianConverter);
}

std::optional<QByteArray> encodeMarked(const QString& text, const MarkedForm& form)
{
    // The mark is prepended only when conversion succeeds, so a failure stays nothing;
    // byteOrderMark() reports the same bytes.
    std::optional<QByteArray> bytes = IcuConverter::fromText(text, form.littleEndianConverter);
    if (bytes)
        bytes->prepend(form.littleEndianMark.data(), form.littleEndianMark.size());
    return bytes;
}

} // namespace

QList<StringEncoding::Number> StringEncoding::availableEncodings()
{
    // Table order, limited to the entries whose converter opened.
    return Registry::instance().available();
}

bool StringEncoding::isAvailable(Number encoding)
{
    return Registry::instance().entry(encoding) != nullptr;
}

QString StringEncoding::ianaCharsetName(Number encoding)
{
    const Entry* entry = Registry::instance().entry(encoding);
    return entry ? QString::fromLatin1(entry->ianaName) : QString();
}

StringEncoding::Number StringEncoding::encodingForIanaCharsetName(const QString& name)
{
    return Registry::instance().numberForName(name);
}

QString StringEncoding::localizedName(Number encoding)
{
    const Entry* entry = Registry::instance().entry(encoding);
    // The English display name is the key passed to the string table.
    return entry ? Bundle::localizedString(QString::fromLatin1(entry->displayName)) : QString();
}

QByteArray StringEncoding::byteOrderMark(Number encoding)
{
    const Entry* entry = Registry::instance().entry(encoding);
    // Only the unmarked UTF-16 and UTF-32 have a mark, the little-endian one encode() writes;
    // every other encoding, known or not, gives an empty array.
    return entry && entry->markedForm ? entry->markedForm->littleEndianMark.toByteArray() : QByteArray();
}

std::optional<QString> StringEncoding::decode(QByteArrayView bytes, Number encoding)
{
    const Entry* entry = Registry::instance().entry(encoding);
    if (!entry)
        return std::nullopt;
    // Empty input gives an empty, non-null string before any converter is asked, so even the
    // marked forms decode no bytes to "".
    if (bytes.isEmpty())
        return QStringLiteral("");
    // Where the count is known ahead, the string is allocated uninitialized at exactly that size
    // and filled in place; a failed fill discards it. E.g. 5 bytes of windows-1252 allocate 5
    // units.
    if (const std::optional<qsizetype> units = unitCount(bytes, encoding)) {
        QString text(*units, Qt::Uninitialized);
        if (!decodeInto(bytes, encoding, reinterpret_cast<char16_t*>(text.data()), *units))
            return std::nullopt;
        return text;
    }
    // Encodings without a known count, and UTF-8 bytes for which Utf8Decoder gives none, go
    // through the converters, the marked forms checking for a byte-order mark first.
    return entry->markedForm ? decodeMarked(bytes, *entry->markedForm) : toText(bytes, entry->engine, entry->converter);
}

std::optional<qsizetype> StringEncoding::unitCount(QByteArrayView bytes, Number encoding)
{
    const Entry* entry = Registry::instance().entry(encoding);
    if (!entry)
        return std::nullopt;
    // UTF-8's count comes from Utf8Decoder and may be nothing. A single-byte page gives one unit
    // per byte, so its count is the byte count; asking here builds the page's table on first use.
    if (entry->engine == Engine::Utf8)
        return Utf8Decoder::unitCount(bytes);
    if (Registry::instance().singleByteTable(*entry))
        return bytes.size();
    return std::nullopt;
}

bool StringEncoding::decodeInto(QByteArrayView bytes, Number encoding, char16_t* units, qsizetype room)
{
    const Entry* entry = Registry::instance().entry(encoding);
    if (!entry)
        return false;
    if (entry->engine == Engine::Utf8)
        return Utf8Decoder::decodeInto(bytes, units, room);
    const std::optional<SingleByteTable>& table = Registry::instance().singleByteTable(*entry);
    // The table path requires room equal to the byte count, one unit a byte; any other room
    // returns false.
    return table && room == bytes.size() && table->decodeInto(bytes, units);
}

std::optional<qsizetype> StringEncoding::decodeIntoRoomOfAUnitAByte(QByteArrayView bytes, Number encoding,
                                                                    char16_t* units)
{
    const Entry* entry = Registry::instance().entry(encoding);
    // UTF-8 never needs more units than bytes, so it decodes straight into room of the byte count
    // and reports the units written, which can be fewer; a single-byte page writes exactly one
    // unit a byte.
    if (entry && entry->engine == Engine::Utf8)
        return Utf8Decoder::decodeIntoRoom(bytes, units, bytes.size());
    if (decodeInto(bytes, encoding, units, bytes.size()))
        return bytes.size();
    return std::nullopt;
}

std::optional<QByteArray> StringEncoding::encode(const QString& text, Number encoding)
{
    const Entry* entry = Registry::instance().entry(encoding);
    if (!entry)
        return std::nullopt;
    // The marked forms and HZ need work around the converter call; every other encoding converts
    // directly.
    if (entry->markedForm)
        return encodeMarked(text, *entry->markedForm);
    if (entry->shiftsBackOnlyBeforeAscii)
        return fromTextEndingUnshifted(text, *entry);
    return fromText(text, entry->engine, entry->converter);
}

} // namespace ns
