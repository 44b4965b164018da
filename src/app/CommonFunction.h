#pragma once

#include "app/DirectoryElement.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <utility>

// Small stateless helpers that every screen uses: localised texts, dates to text
// and back, the detail text and icon of a file-list row, and the editor's text
// settings as stored in the standard preferences. Every function may run on any
// thread.
class CommonFunction {
public:
    CommonFunction() = delete;

    // The string table's text for the key; the key itself when the table lacks it;
    // nil (a null QString) for a nil key.
    static QString localizationStringWithKey(const QString& key);

    // Date formats are Unicode date patterns. "yyyy-MM-dd HH:mm:ss" is used as it
    // stands; any other format is first looked up in the string table as a key.
    // Defaults: locale "en_US", the local time zone.
    static QString getStringFromDate(const QDateTime& date);
    static QString getStringFromDate(const QDateTime& date, const QLocale& locale);
    static QString getStringFromDate(const QDateTime& date, const QString& dateFormat);
    static QString getStringFromDate(const QDateTime& date, const QLocale& locale, const QString& dateFormat);
    static QString getStringFromDate(const QDateTime& date, const std::optional<QLocale>& locale,
                                     const std::optional<QTimeZone>& timeZone, const QString& dateFormat);

    // A null QDateTime when the text does not match the format.
    static QDateTime getDateFromString(const QString& text);
    static QDateTime getDateFromString(const QString& text, const QLocale& locale);
    static QDateTime getDateFromString(const QString& text, const QString& dateFormat);
    static QDateTime getDateFromString(const QString& text, const QLocale& locale, const QString& dateFormat);
    static QDateTime getDateFromString(const QString& text, const std::optional<QLocale>& locale,
                                       const std::optional<QTimeZone>& timeZone, const QString& dateFormat);

    // That many calendar days later (Gregorian, local time).
    static QDateTime getDateByAddingDays(const QDateTime& date, int daysToAdd);

    // The detail text of a file-list row: the item count of a folder, the size of a file.
    static QString stringForFileDetails(const DirectoryElement& element);
    // The key of "n item(s)": the singular for one alone, the plural for none and more.
    static const char* itemCountKey(qint64 count);
    // The name of the row's icon image, by the name's last dot-separated part.
    static QString fnFileTypeGetIcon(const QString& fileName);

    static QString userEditTextFont();
    static qint64 userEditTextSize();
    // The text colours by name, as the appearance panel lists them.
    static const QList<std::pair<QString, QColor>>& editTextColours();
    static QColor useDefaultsTextColorForKey();
    static QColor userEditTextColor();
    static QString userEditTextTheme();

    // An ARGB image (premultiplied) of the image's pixel size, cleared; a null image
    // (with a message on standard error) when none can be made.
    static QImage createARGBBitmapContextFromImage(const QImage& image);
    // The pixel at the point (rounded to whole pixels), each component over 255 as
    // stored (premultiplied); nothing outside the image.
    static std::optional<QColor> getPixelColorAtLocation(const QPointF& point, const QImage& image);

private:
    static QString resolvedDateFormat(const QString& dateFormat);
};
