/*
 * Wraps one ICU date format handle, opened in the constructor and closed in the destructor; a null
 * pattern or an ICU failure leaves no handle, and then both conversions return null. reused keeps
 * one formatter per thread and replaces it when any argument differs, so a reference it returned
 * lasts only until such a call on the same thread.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/udat.h>

#include <memory>
#include <vector>

namespace ns {

namespace {

const UChar* uchars(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

} // namespace

DateFormatter::DateFormatter(const QLocale& locale, const QTimeZone& timeZone, const QString& pattern)
    : locale_(locale), timeZone_(timeZone), pattern_(pattern)
{
    if (pattern.isNull())
        return;
    // An invalid zone falls back to the system zone id, which is the zone QDateTime uses for local
    // time.
    const QString zone = QString::fromUtf8(timeZone.isValid() ? timeZone.id() : QTimeZone::systemTimeZoneId());
    UErrorCode status = U_ZERO_ERROR;
    // UDAT_PATTERN for both styles makes ICU use the given pattern; QString holds UTF-16 like
    // UChar, so the sizes passed are counts of code units.
    UDateFormat* handle = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.name().toUtf8().constData(), uchars(zone),
                                    int32_t(zone.size()), uchars(pattern), int32_t(pattern.size()), &status);
    if (U_FAILURE(status)) {
        if (handle)
            udat_close(handle);
        return;
    }
    udat_setLenient(handle, false);
    handle_ = handle;
}

const DateFormatter& DateFormatter::reused(const QLocale& locale, const QTimeZone& timeZone, const QString& pattern)
{
    thread_local std::unique_ptr<DateFormatter> last;
    if (!last || last->locale_ != locale || last->timeZone_ != timeZone || last->pattern_ != pattern)
        last = std::make_unique<DateFormatter>(locale, timeZone, pattern);
    return *last;
}

DateFormatter::~DateFormatter()
{
    if (handle_)
        udat_close(static_cast<UDateFormat*>(handle_));
}

QString DateFormatter::stringFromDate(const QDateTime& date) const
{
    if (!handle_ || !date.isValid())
        return QString();
    const UDate when = UDate(date.toMSecsSinceEpoch());
    // 64 units is a first try; on overflow ICU still returns the full length, and the second call
    // gets that length plus one for the terminator.
    std::vector<UChar> buffer(64);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = udat_format(static_cast<UDateFormat*>(handle_), when, buffer.data(), int32_t(buffer.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        buffer.resize(size_t(length) + 1);
        status = U_ZERO_ERROR;
        length = udat_format(static_cast<UDateFormat*>(handle_), when, buffer.data(), int32_t(buffer.size()), nullptr, &status);
    }
    if (U_FAILURE(status))
        return QString();
    return QString(reinterpret_cast<const QChar*>(buffer.data()), length);
}

QDateTime DateFormatter::dateFromString(const QString& text) const
{
    if (!handle_ || text.isEmpty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t position = 0;
    const UDate when = udat_parse(static_cast<UDateFormat*>(handle_), uchars(text), int32_t(text.size()), &position, &status);
    // The parse must end at the last character, so text with anything after a matching start
    // fails.
    if (U_FAILURE(status) || position != text.size())
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(when));
}

} // namespace ns
