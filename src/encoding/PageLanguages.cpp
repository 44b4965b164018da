/*
 * Maps each code page to the languages written in it, from a table of blank-separated ICU codes.
 * of() takes the first entry for a page and splits its list; all() splits every list and keeps
 * each code once, in the order it first appears in the table. The codes are views into string
 * literals, so they stay valid for the program's life.
 */
#include "encoding/PageLanguages.h"

#include <QStringList>

#include <initializer_list>

namespace {

using SE = ns::StringEncoding;

struct PageEntry {
    SE::Number page;
    const char* languages;  // separated by blanks
};

// Shared lists join the literals next to them, so a blank must stand at the seam: without the one
// in " is fo", "sq" and "is" would fuse into one code.
#define WESTERN "en fr de es pt it nl ca da sv nb fi ga eu gl af sq"
#define CENTRAL "cs sk pl hu sl hr bs sr_Latn ro de sq"
#define CYRILLIC "ru uk bg be sr mk"

const PageEntry entries[] = {
    {SE::ISO8859_1, WESTERN " is fo"},
    {SE::ISO8859_2, CENTRAL},
    {SE::ISO8859_3, "mt eo tr"},
    {SE::ISO8859_4, "lt lv et kl"},
    {SE::ISO8859_5, CYRILLIC},
    {SE::ISO8859_6, "ar"},
    {SE::ISO8859_7, "el"},
    {SE::ISO8859_8, "he"},
    {SE::ISO8859_9, "tr " WESTERN},
    {SE::ISO8859_10, "is fo da nb sv fi kl se"},
    {SE::ISO8859_11, "th"},
    {SE::ISO8859_13, "lt lv et pl de fi sv da"},
    {SE::ISO8859_14, "cy ga gd en"},
    {SE::ISO8859_15, WESTERN " is fo et"},
    {SE::ISO8859_16, "ro pl hu hr sl sq fr de it"},
    {SE::Windows1250, CENTRAL},
    {SE::Windows1251, CYRILLIC},
    {SE::Windows1252, WESTERN " is fo et"},
    {SE::Windows1253, "el"},
    {SE::Windows1254, "tr " WESTERN},
    {SE::Windows1255, "he yi"},
    {SE::Windows1256, "ar fa ur"},
    {SE::Windows1257, "lt lv et pl de fi sv da"},
    {SE::Windows1258, "vi"},
    {SE::MacRoman, WESTERN},
    {SE::MacCentralEurope, "cs sk pl hu sl lt lv et de"},
    {SE::MacCyrillic, CYRILLIC},
    {SE::IBM852, CENTRAL},
    {SE::IBM855, CYRILLIC},
    {SE::IBM866, "ru bg"},
    {SE::KOI8R, "ru bg"},
    {SE::KOI8U, "uk ru bg"},
    {SE::TIS620, "th"},
    {SE::Windows874, "th"},
    {SE::ShiftJIS, "ja"},
    {SE::EUCJP, "ja"},
    {SE::GB18030, "zh"},
    {SE::GBK, "zh"},
    {SE::GB2312, "zh"},
    {SE::Big5, "zh_Hant"},
    {SE::Big5HKSCS, "zh_Hant"},
    {SE::EUCTW, "zh_Hant"},
    {SE::EUCKR, "ko"},
    {SE::CP949, "ko"},
    {SE::Johab, "ko"},
    {SE::VISCII, "vi"},
    {SE::CP437, "en fr de es it nl ca sv fi"},
    {SE::CP737, "el"},
    {SE::CP775, "lt lv et pl de"},
    {SE::CP850, WESTERN " is fo"},
    {SE::CP857, "tr"},
    {SE::CP860, "pt"},
    {SE::CP861, "is"},
    {SE::CP862, "he"},
    {SE::CP863, "fr"},
    {SE::CP864, "ar"},
    {SE::CP865, "da nb"},
    {SE::CP869, "el"},
    {SE::GeorgianPS, "ka"},
    {SE::GeorgianAcademy, "ka"},
};

#undef WESTERN
#undef CENTRAL
#undef CYRILLIC

QList<QLatin1StringView> codesOf(const char* languages)
{
    QList<QLatin1StringView> codes;
    const QLatin1StringView all(languages);
    qsizetype from = 0;
    while (from < all.size()) {
        // Splits on single blanks; from moves one past each blank, and an empty piece from a
        // doubled or edge blank is skipped. For "ru bg": "ru" ends at 2, the search from 3 finds
        // no blank so "bg" runs to the end at 5, and from becomes 6.
        qsizetype blank = all.indexOf(QLatin1Char(' '), from);
        if (blank < 0)
            blank = all.size();
        if (blank > from)
            codes.append(all.sliced(from, blank - from));
        from = blank + 1;
    }
    return codes;
}

} // namespace

QList<QLatin1StringView> PageLanguages::of(SE::Number page)
{
    for (const PageEntry& entry : entries) {
        if (entry.page == page)
            return codesOf(entry.languages);
    }
    // A page without an entry has no languages.
    return {};
}

QList<QLatin1StringView> PageLanguages::all()
{
    QList<QLatin1StringView> codes;
    for (const PageEntry& entry : entries) {
        for (const QLatin1StringView code : codesOf(entry.languages)) {
            if (!codes.contains(code))
                codes.append(code);
        }
    }
    return codes;
}
