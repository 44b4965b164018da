/*
 * Stateless helpers shared by the screens. Dates pass through one full overload per direction,
 * which fills in the locale, time zone and format and resolves the format through the string
 * table. File-list rows get their detail text from size thresholds and their icon name from an
 * ordered extension table. The editor's font, size, colour and theme come from the standard user
 * defaults, each with a fixed fallback. The pixel reader first redraws any image into a
 * premultiplied ARGB copy so that every source format is read the same way.
 */
#include "app/CommonFunction.h"

#include "app/FileManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"

#include <QPainter>

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

const QString kDefaultDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QLocale kDefaultLocale = QLocale(QStringLiteral("en_US"));

constexpr quint64 kKiB = 1024;
constexpr quint64 kMiB = 1024 * kKiB;
constexpr quint64 kGiB = 1024 * kMiB;

// The key is first looked up in the string table, then the localised pattern is filled with the
// arguments in order.
QString localizedFormat(const char* key, const QVariantList& arguments)
{
    return ns::StringFormat::format(CommonFunction::localizationStringWithKey(QLatin1String(key)), arguments);
}

QString sizeWithHundredths(const char* key, quint64 size, quint64 unit)
{
    // Hundredths are truncated, not rounded. For 1.5 MiB (1572864 bytes, unit 1048576): whole is
    // 1, remainder is 524288, hundredths is 524288 × 100 / 1048576 = 50. The remainder is below
    // the unit, so the product by 100 stays far within 64 bits.
    const quint64 whole = size / unit;
    const quint64 remainder = size % unit;
    const quint64 hundredths = remainder * 100 / unit;
    NSLOG(ns::StringFormat::with(QStringLiteral("size %llu: %llu whole, remainder %llu, %llu hundredths"), size,
                                 whole, remainder, hundredths));
    return localizedFormat(key, {whole, hundredths});
}

} // namespace

QString CommonFunction::localizationStringWithKey(const QString& key)
{
    return ns::Bundle::localizedString(key);
}

QString CommonFunction::resolvedDateFormat(const QString& dateFormat)
{
    // Only the exact default pattern skips the lookup. Any other format is used as a key, and a
    // key the table lacks comes back unchanged, so a literal pattern still works.
    return dateFormat == kDefaultDateFormat ? dateFormat : localizationStringWithKey(dateFormat);
}

QString CommonFunction::getStringFromDate(const QDateTime& date)
{
    return getStringFromDate(date, kDefaultLocale, std::nullopt, kDefaultDateFormat);
}

QString CommonFunction::getStringFromDate(const QDateTime& date, const QLocale& locale)
{
    return getStringFromDate(date, locale, std::nullopt, kDefaultDateFormat);
}

QString CommonFunction::getStringFromDate(const QDateTime& date, const QString& dateFormat)
{
    return getStringFromDate(date, kDefaultLocale, std::nullopt, dateFormat);
}

QString CommonFunction::getStringFromDate(const QDateTime& date, const QLocale& locale, const QString& dateFormat)
{
    return getStringFromDate(date, locale, std::nullopt, dateFormat);
}

QString CommonFunction::getStringFromDate(const QDateTime& date, const std::optional<QLocale>& locale,
                                          const std::optional<QTimeZone>& timeZone, const QString& dateFormat)
{
    // A missing locale becomes en_US and a missing time zone becomes a default-constructed
    // QTimeZone. Every shorter overload funnels into this one.
    return ns::DateFormatter::reused(locale.value_or(kDefaultLocale), timeZone.value_or(QTimeZone()),
                                     resolvedDateFormat(dateFormat))
        .stringFromDate(date);
}

QDateTime CommonFunction::getDateFromString(const QString& text)
{
    return getDateFromString(text, kDefaultLocale, std::nullopt, kDefaultDateFormat);
}

QDateTime CommonFunction::getDateFromString(const QString& text, const QLocale& locale)
{
    return getDateFromString(text, locale, std::nullopt, kDefaultDateFormat);
}

QDateTime CommonFunction::getDateFromString(const QString& text, const QString& dateFormat)
{
    return getDateFromString(text, kDefaultLocale, std::nullopt, dateFormat);
}

QDateTime CommonFunction::getDateFromString(const QString& text, const QLocale& locale, const QString& dateFormat)
{
    return getDateFromString(text, locale, std::nullopt, dateFormat);
}

QDateTime CommonFunction::getDateFromString(const QString& text, const std::optional<QLocale>& locale,
                                            const std::optional<QTimeZone>& timeZone, const QString& dateFormat)
{
    // Parsing uses the same locale, time-zone and format resolution as formatting, so a string
    // made by getStringFromDate with the same arguments reads back.
    return ns::DateFormatter::reused(locale.value_or(kDefaultLocale), timeZone.value_or(QTimeZone()),
                                     resolvedDateFormat(dateFormat))
        .dateFromString(text);
}

QDateTime CommonFunction::getDateByAddingDays(const QDateTime& date, int daysToAdd)
{
    // Converting to local time first makes addDays count local calendar days, so the local clock
    // time is kept across a daylight-saving change.
    return date.toLocalTime().addDays(daysToAdd);
}

const char* CommonFunction::itemCountKey(qint64 count)
{
    // Only exactly one item takes the singular: 0 gives "Folder_Items", 1 gives "Folder_Item".
    return count == 1 ? "Folder_Item" : "Folder_Items";
}

QString CommonFunction::stringForFileDetails(const DirectoryElement& element)
{
    // A folder shows its child count. The size fields are used only for files.
    if (element.elementType == DirectoryElement::Folder)
        return localizedFormat(itemCountKey(element.numChilds), {element.numChilds});
    const quint64 size = element.fileSize;
    // The bounds are inclusive. 1024 bytes still shows in bytes. 1025 shows as 1 K, because the
    // division truncates. A full 1048576 bytes shows as 1024 K, not 1 M.
    if (size <= kKiB)
        return localizedFormat("Localizable_LF_Size_Bytes", {size});
    if (size <= kMiB)
        return localizedFormat("Localizable_LF_Size_K", {size / kKiB});
    if (size <= kGiB)
        return sizeWithHundredths("Localizable_LF_Size_M", size, kMiB);
    return sizeWithHundredths("Localizable_LF_Size_G", size, kGiB);
}

QString CommonFunction::fnFileTypeGetIcon(const QString& fileName)
{
    // Tested in order; the first row that holds the extension wins.
    struct Row {
        std::initializer_list<const char*> extensions;
        const char* icon;
    };
    static const Row icons[] = {
        {{"C"}, "c"}, {{"H"}, "h"}, {{"M"}, "m"}, {{"JAVA", "JAV"}, "java"}, {{"CSS"}, "css"},
        {{"DOC", "DOCX"}, "doc"}, {{"HTML", "HTM"}, "html"}, {{"PDF"}, "pdf"}, {{"PPT", "PPTX"}, "ppt"},
        {{"TXT"}, "txt"}, {{"XLS", "XLSX", "XML"}, "xls"}, {{"ZIP"}, "zip"}, {{"ZIPX"}, "zipx"},
        {{"RAR"}, "rar"}, {{"MPV"}, "video"}, {{"MP4"}, "mp4"}, {{"MP3"}, "mp3"}, {{"3GP"}, "3gp"},
        {{"3G2", "FLV", "F4V", "VOB", "ASF"}, "video"}, {{"GIF", "BMP", "TIF"}, "pic"}, {{"PAGES"}, "pages"},
        {{"KEY"}, "keynote"}, {{"NUMBERS"}, "numbers"}, {{"7Z"}, "7z"}, {{"AVI"}, "avi"}, {{"DIVX"}, "divx"},
        {{"M4V"}, "m4v"}, {{"MKV"}, "mkv"}, {{"MPG"}, "mpg"}, {{"RM", "RMVB"}, "rm"}, {{"WMV"}, "wmv"},
        {{"JPG", "JPEG"}, "pic"}, {{"MOV"}, "mov"}, {{"PNG"}, "pic"}, {{"JS"}, "js"}, {{"CPP"}, "cpp"},
        {{"CSV"}, "csv"}, {{"MM"}, "mm"},
        {{"CLASS", "LOG", "OUT", "STRING", "STRINGS", "SH", "CSH", "PLIST", "PHP", "XSL", "PPK", "PROPERTIES",
          "YAML"},
         "code"},
    };
    // The extension arrives upper-cased, so the table lists only upper-case forms. A name whose
    // extension matches no row gets "unsupported".
    const QString extension = FileManage::upperExtensionOfDottedName(fileName);
    for (const Row& row : icons) {
        for (const char* candidate : row.extensions) {
            if (extension == QLatin1StringView(candidate))
                return QLatin1StringView(row.icon);
        }
    }
    return QStringLiteral("unsupported");
}

QString CommonFunction::userEditTextFont()
{
    const QVariant font = ns::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("editTextFont"));
    // An invalid QVariant means the key was never stored. A stored value is used as it is.
    return font.isValid() ? font.toString() : QStringLiteral("ArialHebrew");
}

qint64 CommonFunction::userEditTextSize()
{
    const qint64 size = ns::UserDefaults::standardUserDefaults().integerForKey(QStringLiteral("editTextSize"));
    // integerForKey gives 0 both for a missing key and for a stored 0, and either gives the
    // 14-point default.
    return size == 0 ? 14 : size;
}

const QList<std::pair<QString, QColor>>& CommonFunction::editTextColours()
{
    // The platform's named colours, in the order they are matched and listed.
    static const QList<std::pair<QString, QColor>> colours{
        {QStringLiteral("black"), QColor::fromRgbF(0, 0, 0)},
        {QStringLiteral("darkGray"), QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3)},
        {QStringLiteral("lightGray"), QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3)},
        {QStringLiteral("gray"), QColor::fromRgbF(0.5f, 0.5f, 0.5f)},
        {QStringLiteral("green"), QColor::fromRgbF(0, 1, 0)},
        {QStringLiteral("blue"), QColor::fromRgbF(0, 0, 1)},
        {QStringLiteral("cyan"), QColor::fromRgbF(0, 1, 1)},
        {QStringLiteral("yellow"), QColor::fromRgbF(1, 1, 0)},
        {QStringLiteral("red"), QColor::fromRgbF(1, 0, 0)},
        {QStringLiteral("magenta"), QColor::fromRgbF(1, 0, 1)},
        {QStringLiteral("orange"), QColor::fromRgbF(1, 0.5f, 0)},
        {QStringLiteral("purple"), QColor::fromRgbF(0.5f, 0, 0.5f)},
        {QStringLiteral("brown"), QColor::fromRgbF(0.6f, 0.4f, 0.2f)},
        {QStringLiteral("white"), QColor::fromRgbF(1, 1, 1)},
    };
    return colours;
}

QColor CommonFunction::useDefaultsTextColorForKey()
{
    const QString stored = ns::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("editTextColor"));
    // The stored name must match a table name exactly, case included. Any other value, or none,
    // falls back to the first entry, black.
    for (const auto& [name, colour] : editTextColours()) {
        if (stored == name)
            return colour;
    }
    return editTextColours().first().second;
}

QColor CommonFunction::userEditTextColor()
{
    const QColor colour = useDefaultsTextColorForKey();
    // An invalid colour falls back to opaque black.
    return colour.isValid() ? colour : QColor::fromRgbF(0, 0, 0);
}

QString CommonFunction::userEditTextTheme()
{
    const QString theme = ns::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("editTextTheme"));
    // An empty or missing theme name gives the "icon_u_upgradeTextBg" image name.
    return theme.isEmpty() ? QStringLiteral("icon_u_upgradeTextBg") : theme;
}

QImage CommonFunction::createARGBBitmapContextFromImage(const QImage& image)
{
    // Null or zero-sized images make no context. The caller gets a null image and the message goes
    // to standard error.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        std::fputs("Context not created!\n", stderr);
        return {};
    }
    QImage context(image.size(), QImage::Format_ARGB32_Premultiplied);
    if (context.isNull()) {
        std::fputs("Memory not allocated!\n", stderr);
        return {};
    }
    // The new image is left transparent so that drawing the source over it reproduces the source's
    // own alpha.
    context.fill(Qt::transparent);
    return context;
}

std::optional<QColor> CommonFunction::getPixelColorAtLocation(const QPointF& point, const QImage& image)
{
    QImage context = createARGBBitmapContextFromImage(image);
    if (context.isNull())
        return std::nullopt;
    {
        // Drawing through QPainter converts any source format into the context's premultiplied
        // ARGB32. The painter is closed in its own scope so it finishes before the pixels are
        // read.
        QPainter painter(&context);
        painter.drawImage(QPoint(0, 0), image);
    }
    // The point is rounded to the nearest pixel. For (2.6, 0.4) that gives x = 3, y = 0, and in a
    // 10-pixel-wide image the logged byte offset is 4 × (10 × 0 + 3) = 12.
    const long x = std::lround(point.x());
    const long y = std::lround(point.y());
    // Coordinates outside the image, negative included, give no colour instead of a read past the
    // row.
    if (x < 0 || y < 0 || x >= context.width() || y >= context.height())
        return std::nullopt;
    // The offset assumes tightly packed 4-byte pixels and is only logged. The pixel itself is read
    // through the scan line, which also allows for row padding.
    const qint64 offset = 4 * (qint64(context.width()) * y + x);
    NSLOG(ns::StringFormat::with(QStringLiteral("offset: %d"), offset));
    const QRgb pixel = reinterpret_cast<const QRgb*>(context.constScanLine(int(y)))[x];
    const int alpha = qAlpha(pixel);
    const int red = qRed(pixel);
    const int green = qGreen(pixel);
    const int blue = qBlue(pixel);
    NSLOG(ns::StringFormat::with(QStringLiteral("offset: %i colors: RGB A %i %i %i  %i"), offset, red, green, blue,
                                 alpha));
    // The components stay premultiplied. A half-transparent white stored as (128, 128, 128, 128)
    // gives about 0.5 for red, green and blue as well as for alpha.
    return QColor::fromRgbF(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
}
