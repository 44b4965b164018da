/*
 * Converts between QString and a named charset, or from UTF-8, through ICU, with each call opening
 * its own converter that stops at the first bad character. convertInto sizes the output from a
 * guess. When ICU reports overflow, it reruns the conversion once at the exact length ICU
 * returned, then trims the result and squeezes it when far too big. Inputs are capped so their
 * lengths fit ICU's int32_t counts.
 */
#include "platform/foundation/IcuConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <limits>
#include <memory>

namespace ns {

namespace {

struct ConverterCloser {
    // The unique_ptr calls this closer only for a non-null converter.
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterHandle = std::unique_ptr<UConverter, ConverterCloser>;

// Inputs longer than this are refused, so the lengths cast to int32_t below stay in range.
constexpr qsizetype largestLength = std::numeric_limits<int32_t>::max() / 4;

// A converter that stops at the first invalid, cut-short or unmappable character.
ConverterHandle openStrict(const char* converterName)
{
    UErrorCode status = U_ZERO_ERROR;
    ConverterHandle converter(ucnv_open(converterName, &status));
    // An unknown name fails here, and the handle, whether null or not, is released on return.
    if (U_FAILURE(status))
        return nullptr;
    // The STOP callbacks end the conversion with an error status on a bad or unmappable character
    // instead of substituting; status carries over, so a failure in the first setter also fails
    // the second and the result.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// Runs a whole-buffer conversion into a container pre-sized to the first guess,
// once more with the exact size when the guess was short.
template <typename Output, typename Convert>
std::optional<Output> convertInto(qsizetype firstGuess, Convert convert)
{
    Output output(firstGuess, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = convert(output, status);
    // On overflow ICU has returned the full length needed, so the second run is sized exactly; the
    // status is reset first, because ICU calls do nothing once it holds an error.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        output = Output(length, Qt::Uninitialized);
        status = U_ZERO_ERROR;
        length = convert(output, status);
    }
    if (U_FAILURE(status))
        return std::nullopt;
    // length counts the units written; the unused rest of the guessed buffer is cut off.
    output.truncate(length);
    // A guess far larger than the result gives memory back: a capacity of 300 against 100 units
    // exceeds 2 × 100 + 64 = 264, so it is squeezed.
    if (output.capacity() > 2 * output.size() + 64)
        output.squeeze();
    return output;
}

} // namespace

bool IcuConverter::opens(const char* converterName)
{
    return openStrict(converterName) != nullptr;
}

std::optional<QString> IcuConverter::toText(QByteArrayView bytes, const char* converterName)
{
    // Empty input returns an empty, non-null string before any converter is opened.
    if (bytes.isEmpty())
        return QStringLiteral("");
    const ConverterHandle converter = openStrict(converterName);
    if (!converter || bytes.size() > largestLength)
        return std::nullopt;
    // One byte gives at most one UTF-16 unit in all but a few rare tables.
    return convertInto<QString>(bytes.size(), [&](QString& text, UErrorCode& status) {
        return ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                             bytes.data(), int32_t(bytes.size()), &status);
    });
}

std::optional<QByteArray> IcuConverter::fromText(const QString& text, const char* converterName)
{
    const ConverterHandle converter = openStrict(converterName);
    if (!converter || text.size() > largestLength)
        return std::nullopt;
    // An upper bound from the string's length and this converter's widest character, so the
    // overflow rerun is the exception.
    const qsizetype guess = UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter.get()));
    return convertInto<QByteArray>(guess, [&](QByteArray& bytes, UErrorCode& status) {
        return ucnv_fromUChars(converter.get(), bytes.data(), int32_t(bytes.size()),
                               reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    });
}

std::optional<QString> IcuConverter::utf8ToText(QByteArrayView bytes)
{
    if (bytes.size() > largestLength)
        return std::nullopt;
    // No substitute character: any ill-formed or cut-short sequence fails.
    return convertInto<QString>(bytes.size(), [&](QString& text, UErrorCode& status) {
        int32_t length = 0;
        // length receives the units needed even on overflow, which convertInto uses for its rerun
        // and its truncate.
        u_strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), &length, bytes.data(),
                             int32_t(bytes.size()), U_SENTINEL, nullptr, &status);
        return length;
    });
}

} // namespace ns
