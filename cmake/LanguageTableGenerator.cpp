// Writes the letters and the letter pairs of each language named on the command line,
// taken from ICU's locale data, as the C++ source of LanguageTables: a build step, run
// on the build machine.
//
// The letters are the language's exemplar characters (its own, and the foreign ones
// its texts also use). The pairs are those seen at least twice in the words ICU holds
// in that language, each with a digit for how common it is: the names of languages, countries, currencies and time zones, the
// months and days, numbers spelled out, units of measure and times written out. A blank stands for a word's edge.
#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/rbnf.h>
#include <unicode/reldatefmt.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucurr.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unistr.h>
#include <unicode/unorm2.h>
#include <unicode/unum.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// Room, in UTF-16 units, for one name or symbol; a longer one fails with an overflow status and is
// skipped.
constexpr int bufferLength = 512;
// Pairs seen only once are dropped.
constexpr int fewestTimesSeen = 2;

using Pair = std::pair<UChar, UChar>;

bool isFound(UErrorCode status)
{
    // The default and fallback warnings mean ICU answered with another locale's data, so the name
    // is not this language's own.
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING && status != U_USING_FALLBACK_WARNING;
}

// Walks a null-terminated list of codes; the prefix makes each one a locale ID, so "_" turns a
// country code such as FR into "_FR", which uloc_getDisplayCountry reads as a country.
template <typename Name>
void appendNames(icu::UnicodeString& corpus, const char* const* codes, const char* prefix, Name name)
{
    UChar buffer[bufferLength];
    for (const char* const* code = codes; *code; ++code) {
        UErrorCode status = U_ZERO_ERROR;
        const std::string full = std::string(prefix) + *code;
        const int32_t length = name(full.c_str(), buffer, status);
        if (isFound(status))
            corpus.append(buffer, length).append(u' ');
    }
}

void appendCalendarNames(icu::UnicodeString& corpus, const char* language)
{
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = udat_open(UDAT_DEFAULT, UDAT_DEFAULT, language, nullptr, 0, nullptr, 0, &status);
    if (U_FAILURE(status))
        return;
    UChar buffer[bufferLength];
    for (const UDateFormatSymbolType type :
         {UDAT_MONTHS, UDAT_WEEKDAYS, UDAT_STANDALONE_MONTHS, UDAT_STANDALONE_WEEKDAYS, UDAT_ERA_NAMES}) {
        // The status is reset for each symbol, so one failing symbol does not stop the rest.
        for (int32_t index = 0; index < udat_countSymbols(format, type); ++index) {
            status = U_ZERO_ERROR;
            const int32_t length = udat_getSymbols(format, type, index, buffer, bufferLength, &status);
            if (U_SUCCESS(status))
                corpus.append(buffer, length).append(u' ');
        }
    }
    udat_close(format);
}

void appendZoneNames(icu::UnicodeString& corpus, const char* language)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(icu::Locale(language), status));
    // When no names object is made, zones stays null and the function returns.
    const std::unique_ptr<icu::StringEnumeration> zones(names ? names->getAvailableMetaZoneIDs(status) : nullptr);
    if (U_FAILURE(status) || !zones)
        return;
    // snext returns null at the end of the list and when it fails.
    while (const icu::UnicodeString* zone = zones->snext(status)) {
        for (const UTimeZoneNameType type : {UTZNM_LONG_GENERIC, UTZNM_LONG_STANDARD, UTZNM_LONG_DAYLIGHT}) {
            icu::UnicodeString name;
            names->getMetaZoneDisplayName(*zone, type, name);
            corpus.append(name).append(u' ');
        }
    }
}

// Numbers spelled out in every form the language has (cardinal, ordinal, each gender
// and case), and units of measure written out.
void appendNumberWords(icu::UnicodeString& corpus, const char* language)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat spellout(icu::URBNF_SPELLOUT, icu::Locale(language), status);
    if (U_SUCCESS(status)) {
        for (int32_t set = 0; set < spellout.getNumberOfRuleSetNames(); ++set) {
            const icu::UnicodeString ruleSet = spellout.getRuleSetName(set);
            // Covers 0 through 40 one by one, then steps by nines: 49, 58, and so on up to 193.
            for (int number = 0; number <= 200; number += number < 40 ? 1 : 9) {
                icu::UnicodeString words;
                UErrorCode formatStatus = U_ZERO_ERROR;
                icu::FieldPosition position;
                spellout.format(int32_t(number), ruleSet, words, position, formatStatus);
                if (U_SUCCESS(formatStatus))
                    corpus.append(words).append(u' ');
            }
        }
    }
    status = U_ZERO_ERROR;
    // The first call only asks how many units exist; it sets an overflow status, which is cleared
    // before the array is filled.
    const int32_t count = icu::MeasureUnit::getAvailable(nullptr, 0, status);
    std::unique_ptr<icu::MeasureUnit[]> units(new icu::MeasureUnit[count]);
    status = U_ZERO_ERROR;
    icu::MeasureUnit::getAvailable(units.get(), count, status);
    if (U_FAILURE(status))
        return;
    for (int32_t unit = 0; unit < count; ++unit) {
        // Several amounts, so that a language's singular and plural wordings of a unit can both
        // appear.
        for (const double amount : {1.0, 2.0, 5.0}) {
            UErrorCode formatStatus = U_ZERO_ERROR;
            const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale(language))
                                                .unit(units[unit])
                                                .unitWidth(UNUM_UNIT_WIDTH_FULL_NAME)
                                                .formatDouble(amount, formatStatus)
                                                .toString(formatStatus);
            if (U_SUCCESS(formatStatus))
                corpus.append(text).append(u' ');
        }
    }
}

void appendRelativeTimes(icu::UnicodeString& corpus, const char* language)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter format(icu::Locale(language), status);
    if (U_FAILURE(status))
        return;
    // Negative and positive offsets give both past and future phrasings for every relative unit.
    for (int unit = 0; unit < UDAT_REL_UNIT_COUNT; ++unit) {
        for (const double offset : {-3.0, -1.0, 1.0, 2.0, 5.0}) {
            icu::UnicodeString text;
            UErrorCode formatStatus = U_ZERO_ERROR;
            format.formatNumeric(offset, URelativeDateTimeUnit(unit), text, formatStatus);
            if (U_SUCCESS(formatStatus))
                corpus.append(text).append(u' ');
        }
    }
}

void appendCurrencyNames(icu::UnicodeString& corpus, const char* language)
{
    UErrorCode status = U_ZERO_ERROR;
    UEnumeration* currencies = ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status);
    // The loop ends when the enumeration runs out or its status fails.
    while (U_SUCCESS(status)) {
        const char* code = uenum_next(currencies, nullptr, &status);
        if (!code)
            break;
        UChar isoCode[4];
        // Four units copy the three letters of the code and its terminating NUL.
        u_charsToUChars(code, isoCode, 4);
        UBool isChoiceFormat = false;
        int32_t length = 0;
        UErrorCode nameStatus = U_ZERO_ERROR;
        const UChar* name = ucurr_getName(isoCode, language, UCURR_LONG_NAME, &isChoiceFormat, &length, &nameStatus);
        if (isFound(nameStatus))
            corpus.append(name, length).append(u' ');
    }
    uenum_close(currencies);
}

// Each source appends its words followed by a space, so pairsOf sees a word edge between any two
// entries.
icu::UnicodeString corpusOf(const char* language)
{
    icu::UnicodeString corpus;
    appendNames(corpus, uloc_getISOLanguages(), "", [&](const char* code, UChar* buffer, UErrorCode& status) {
        return uloc_getDisplayLanguage(code, language, buffer, bufferLength, &status);
    });
    appendNames(corpus, uloc_getISOCountries(), "_", [&](const char* code, UChar* buffer, UErrorCode& status) {
        return uloc_getDisplayCountry(code, language, buffer, bufferLength, &status);
    });
    appendCalendarNames(corpus, language);
    appendZoneNames(corpus, language);
    appendNumberWords(corpus, language);
    appendRelativeTimes(corpus, language);
    appendCurrencyNames(corpus, language);
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    icu::UnicodeString composed;
    // The output gets twice the input's room plus 16; if NFC fails, an overflow included, the
    // released length is 0 and the corpus comes out empty.
    UChar* out = composed.getBuffer(corpus.length() * 2 + 16);
    const int32_t length =
        unorm2_normalize(nfc, corpus.getBuffer(), corpus.length(), out, composed.getCapacity(), &status);
    composed.releaseBuffer(U_SUCCESS(status) ? length : 0);
    // Lower-casing follows the language's own rules, as with Turkish dotted and dotless i.
    return composed.toLower(icu::Locale(language));
}

bool isWordCharacter(UChar32 character)
{
    // Combining marks count as word characters, so vowel signs and accents that NFC leaves
    // separate stay inside words.
    return u_isalpha(character) || (U_GET_GC_MASK(character) & U_GC_M_MASK) != 0;
}

// Each pair seen at least twice, with how common it is, from 1 (rare) to 9: a pair that
// makes a fifth of a percent of all the pairs, or more, is 9.
std::map<Pair, int> pairsOf(const icu::UnicodeString& corpus)
{
    constexpr double commonShare = 0.002;
    std::map<Pair, int> seen;
    int total = 0;
    // Starting at the edge pairs the corpus's first letter with a blank; a run of non-word
    // characters adds only one closing edge pair, and a final word with nothing after it gets
    // none.
    UChar previous = u' ';
    for (int32_t index = 0; index < corpus.length(); ++index) {
        const UChar character = corpus.charAt(index);
        // The scan works in UTF-16 units: a surrogate half is not a word character, so a letter
        // beyond U+FFFF acts as a word edge.
        if (isWordCharacter(character)) {
            ++seen[{previous, character}];
            ++total;
            previous = character;
        } else if (previous != u' ') {
            ++seen[{previous, u' '}];
            ++total;
            previous = u' ';
        }
    }
    std::map<Pair, int> pairs;
    for (const auto& [pair, times] : seen) {
        if (times < fewestTimesSeen)
            continue;
        // Weights grow with the square root of a pair's count: with a total of 100000, 200
        // sightings give 9, 50 give sqrt(0.25) times 9, rounded to 5, and 2 give 0.9, raised to 1.
        const double share = std::sqrt(double(times) / (double(total) * commonShare));
        // Pairs past the common share would go above 9 and are capped there.
        pairs[pair] = std::clamp(int(std::lround(9 * share)), 1, 9);
    }
    return pairs;
}

// The single characters of an exemplar set, lower-cased.
std::set<UChar> lettersOf(const char* language, ULocaleDataExemplarSetType type)
{
    std::set<UChar> letters;
    UErrorCode status = U_ZERO_ERROR;
    ULocaleData* data = ulocdata_open(language, &status);
    // USET_ADD_CASE_MAPPINGS brings in the other cases, which are all lower-cased below.
    USet* set = ulocdata_getExemplarSet(data, nullptr, USET_ADD_CASE_MAPPINGS, type, &status);
    if (U_SUCCESS(status)) {
        UChar buffer[bufferLength];
        for (int32_t item = 0; item < uset_getItemCount(set); ++item) {
            UChar32 start = 0;
            UChar32 end = 0;
            UErrorCode itemStatus = U_ZERO_ERROR;
            const int32_t length = uset_getItem(set, item, &start, &end, buffer, bufferLength, &itemStatus);
            // uset_getItem returns 0 for a code point range from start to end, and a length for a
            // string item, whose word characters are each taken on their own.
            if (length == 0) {
                for (UChar32 character = start; character <= end; ++character) {
                    // Characters above U+FFFF are left out, since the tables hold single UTF-16
                    // units.
                    if (character <= 0xFFFF && isWordCharacter(character))
                        letters.insert(UChar(u_tolower(character)));
                }
            } else {
                for (int32_t index = 0; index < length; ++index) {
                    if (isWordCharacter(buffer[index]))
                        letters.insert(UChar(u_tolower(buffer[index])));
                }
            }
        }
        uset_close(set);
    }
    ulocdata_close(data);
    return letters;
}

// Korean's exemplars are every Hangul syllable; its texts are written in the 2,350 of
// KS X 1001 (those EUC-KR holds), and a text of others is another encoding misread.
std::set<UChar> commonLetters(const char* language, const std::set<UChar>& letters)
{
    // Only Korean is narrowed; every other language keeps its full standard set.
    if (std::string(language) != "ko")
        return letters;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("EUC-KR", &status);
    if (U_FAILURE(status))
        return letters;
    // The STOP callback makes an unmappable character fail instead of being replaced, so only the
    // letters EUC-KR can encode are kept.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::set<UChar> common;
    for (const UChar letter : letters) {
        char bytes[8];
        UErrorCode convertStatus = U_ZERO_ERROR;
        // Each letter is converted on its own, a single UTF-16 unit into eight bytes of room.
        ucnv_fromUChars(converter, bytes, sizeof bytes, &letter, 1, &convertStatus);
        if (U_SUCCESS(convertStatus))
            common.insert(letter);
    }
    ucnv_close(converter);
    return common;
}

void printUnits(const std::set<UChar>& units)
{
    std::printf("u\"");
    for (const UChar unit : units)
        std::printf("\\u%04X", unsigned(unit));
    std::printf("\"");
}

void printPairs(const std::map<Pair, int>& pairs)
{
    std::printf("u\"");
    int inLine = 0;
    for (const auto& [pair, weight] : pairs) {
        std::printf("\\u%04X\\u%04X%d", unsigned(pair.first), unsigned(pair.second), weight);
        // After eight entries the literal is closed and a new one opened on the next line; the
        // compiler joins adjacent literals into one string.
        if (++inLine == 8) {
            std::printf("\"\n      u\"");
            inLine = 0;
        }
    }
    std::printf("\"");
}

} // namespace

int main(int argc, char** argv)
{
    // Writes the file header, then one row per language in the order the arguments give.
    std::printf("// Written by LanguageTableGenerator from ICU's locale data at build time.\n"
                "#include \"encoding/LanguageTables.h\"\n\n"
                "const LanguageTables::Table LanguageTables::tables[] = {\n");
    for (int argument = 1; argument < argc; ++argument) {
        const char* language = argv[argument];
        // Each row holds the language code, its standard letters (filtered for Korean), its
        // auxiliary letters, then its weighted pairs.
        std::printf("    {\"%s\",\n     ", language);
        printUnits(commonLetters(language, lettersOf(language, ULOCDATA_ES_STANDARD)));
        std::printf(",\n     ");
        printUnits(lettersOf(language, ULOCDATA_ES_AUXILIARY));
        std::printf(",\n     ");
        printPairs(pairsOf(corpusOf(language)));
        std::printf("},\n");
    }
    // tableCount is the number of languages named, which is the number of rows written.
    std::printf("};\n\nconst std::size_t LanguageTables::tableCount = %d;\n", argc - 1);
    return 0;
}
