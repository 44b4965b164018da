#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace ns {

// Dates to text and back with a Unicode date pattern ("yyyy-MM-dd HH:mm:ss",
// "EEE, d MMM yyyy"...), a locale (its digits and calendar) and a time zone, over
// ICU. Parsing is strict and must consume the whole text.
class DateFormatter {
public:
    // An invalid time zone stands for the local one (the zone QDateTime uses).
    DateFormatter(const QLocale& locale, const QTimeZone& timeZone, const QString& pattern);
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    // The formatter last asked for on this thread, made again only when the locale, the
    // zone or the pattern differs: making one loads the locale's calendar data, which a
    // list of a hundred dates would otherwise load a hundred times.
    static const DateFormatter& reused(const QLocale& locale, const QTimeZone& timeZone, const QString& pattern);

    bool isValid() const { return handle_ != nullptr; }
    // Nil (a null QString) for an invalid date or an unusable pattern.
    QString stringFromDate(const QDateTime& date) const;
    // A null QDateTime when the text does not match the pattern.
    QDateTime dateFromString(const QString& text) const;

private:
    void* handle_ = nullptr;  // the ICU UDateFormat
    QLocale locale_;
    QTimeZone timeZone_;
    QString pattern_;
};

} // namespace ns
