/*
 * Keeps preference values in a QVariantMap guarded by a mutex and writes the whole map to its
 * JsonFile on each change. setObject first normalizes a value into the stored types and refuses
 * one that has none. toJson wraps each value in a one-key object naming its type, and fromJson
 * reverses this when the constructor loads the file, dropping what it cannot read. The typed
 * readers convert on read and never change what is stored.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/SharedPerPath.h"
#include "platform/foundation/StringNumber.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QMutexLocker>
#include <QStringList>

#include <cmath>
#include <limits>

namespace ns {

namespace {

// Each value is stored as a one-key object naming its type, so that a date stays a
// date and a real stays a real across a restart.
const QString textTag = QStringLiteral("text");
const QString integerTag = QStringLiteral("integer");
const QString boolTag = QStringLiteral("bool");
const QString realTag = QStringLiteral("real");
const QString dateTag = QStringLiteral("date");
const QString arrayTag = QStringLiteral("array");
const QString dictionaryTag = QStringLiteral("dictionary");

// Declared ahead because normalizedList and normalizedMap recurse through it.
std::optional<QVariant> normalized(const QVariant& value);

std::optional<QVariant> normalizedList(const QVariantList& list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const QVariant& item : list) {
        const std::optional<QVariant> element = normalized(item);
        // One element without a stored form refuses the whole list, so nothing partial is stored.
        if (!element)
            return std::nullopt;
        out.append(*element);
    }
    return QVariant(out);
}

// Serves both QVariantMap and QVariantHash; a hash is stored as a QVariantMap sorted by key.
template <typename Map>
std::optional<QVariant> normalizedMap(const Map& map)
{
    QVariantMap out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const std::optional<QVariant> element = normalized(it.value());
        if (!element)
            return std::nullopt;
        out.insert(it.key(), *element);
    }
    return QVariant(out);
}

// The value in one of the stored types, or nothing when it has no such form.
std::optional<QVariant> normalized(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value;
    case QMetaType::Bool:
        return value;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        // Every integer width becomes qint64, the only integer type toJson writes.
        return QVariant(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        // NaN and the infinities are refused because JSON has no form for them.
        if (!std::isfinite(value.toDouble()))
            return std::nullopt;
        return QVariant(value.toDouble());
    case QMetaType::QDateTime:
        // An invalid date has no ISO text to store.
        if (!value.toDateTime().isValid())
            return std::nullopt;
        return value;
    // A QStringList goes through toList, so it is stored and read back as a QVariantList of
    // strings.
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return normalizedList(value.toList());
    case QMetaType::QVariantMap:
        return normalizedMap(value.toMap());
    case QMetaType::QVariantHash:
        return normalizedMap(value.toHash());
    default:
        return std::nullopt;
    }
}

QJsonValue tagged(const QString& tag, const QJsonValue& value)
{
    return QJsonObject{{tag, value}};
}

QJsonValue toJson(const QVariant& value)
{
    // Only normalized values arrive here, so the default case receives QVariantMap values.
    switch (value.typeId()) {
    case QMetaType::QString:
        return tagged(textTag, value.toString());
    case QMetaType::Bool:
        return tagged(boolTag, value.toBool());
    case QMetaType::LongLong:
        return tagged(integerTag, value.toLongLong());
    case QMetaType::Double:
        return tagged(realTag, value.toDouble());
    case QMetaType::QDateTime:
        // Written in UTC with milliseconds, so a reloaded date is the same instant, read back as
        // UTC.
        return tagged(dateTag, value.toDateTime().toUTC().toString(Qt::ISODateWithMs));
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(toJson(item));
        return tagged(arrayTag, array);
    }
    default: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            object.insert(it.key(), toJson(it.value()));
        return tagged(dictionaryTag, object);
    }
    }
}

// An invalid QVariant for anything this file did not write.
QVariant fromJson(const QJsonValue& stored)
{
    const QJsonObject object = stored.toObject();
    // A stored value is exactly one tag with its payload; anything else, such as a bare number,
    // reads as unknown.
    if (object.size() != 1)
        return {};
    const QString tag = object.constBegin().key();
    const QJsonValue value = object.constBegin().value();
    if (tag == textTag && value.isString())
        return value.toString();
    if (tag == boolTag && value.isBool())
        return value.toBool();
    // JSON numbers are doubles; toInteger gives the whole value, and 0 for a number with a
    // fraction or one out of range.
    if (tag == integerTag && value.isDouble())
        return QVariant(value.toInteger());
    if (tag == realTag && value.isDouble())
        return value.toDouble();
    if (tag == dateTag && value.isString()) {
        const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    if (tag == arrayTag && value.isArray()) {
        QVariantList list;
        for (const QJsonValue& item : value.toArray()) {
            const QVariant element = fromJson(item);
            // An unreadable element is dropped rather than the whole array, so a list can shrink
            // across a restart.
            if (element.isValid())
                list.append(element);
        }
        return list;
    }
    if (tag == dictionaryTag && value.isObject()) {
        QVariantMap map;
        const QJsonObject entries = value.toObject();
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            const QVariant element = fromJson(it.value());
            if (element.isValid())
                map.insert(it.key(), element);
        }
        return map;
    }
    return {};
}

// Bool counts as a number, so integerForKey reads true as 1 and doubleForKey reads it as 1.0.
bool isNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double
        || value.typeId() == QMetaType::Bool;
}

} // namespace

UserDefaults::UserDefaults(const QString& filePath) : file_(filePath)
{
    const std::optional<QJsonObject> read = file_.read();
    // A file that is there but cannot be read is never written over.
    fileIsWritable_ = read.has_value();
    // When reading fails, the instance starts empty and keeps its changes in memory only, because
    // writeLocked then refuses to write.
    const QJsonObject stored = read.value_or(QJsonObject());
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        const QVariant value = fromJson(it.value());
        if (value.isValid())
            values_.insert(it.key(), value);
    }
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    // The path is built again on each call from Container::preferencesPath().
    return sharedPerPath<UserDefaults>(Container::preferencesPath() + QStringLiteral("/standard.json"));
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    // value() returns an invalid QVariant for an absent key, which the typed readers turn into 0,
    // false, null or nullopt.
    return values_.value(key);
}

bool UserDefaults::setObject(const QVariant& value, const QString& key)
{
    // Removal happens before the lock is taken, since removeObject locks the non-recursive QMutex
    // itself.
    if (!value.isValid()) {
        removeObject(key);
        return true;
    }
    // Normalized outside the lock because it touches only the argument.
    const std::optional<QVariant> stored = normalized(value);
    if (!stored)
        return false;
    QMutexLocker lock(&mutex_);
    values_.insert(key, *stored);
    // A failed write is logged and the value kept; synchronize() tells the caller.
    static_cast<void>(writeLocked());
    return true;
}

void UserDefaults::removeObject(const QString& key)
{
    QMutexLocker lock(&mutex_);
    // Nothing is written when the key was absent.
    if (values_.remove(key) > 0)
        static_cast<void>(writeLocked());
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    return QString();
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return StringNumber::integerValue(value.toString());
    if (value.typeId() == QMetaType::Double) {
        const double real = value.toDouble();
        // This constant rounds to 2^63, which qint64 cannot hold, so anything from there up
        // saturates. Below it, the cast truncates toward zero: 2.9 reads 2 and -2.9 reads -2.
        if (real >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (real <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(real);
    }
    return isNumber(value) ? value.toLongLong() : 0;
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        // Any other text counts by its leading integer: "2" and "-1" are true, while "no" and
        // "0.5" are false.
        return StringNumber::integerValue(text) != 0;
    }
    if (value.typeId() == QMetaType::Double)
        return value.toDouble() != 0.0;
    return isNumber(value) && value.toLongLong() != 0;
}

double UserDefaults::doubleForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return StringNumber::doubleValue(value.toString());
    return isNumber(value) ? value.toDouble() : 0.0;
}

std::optional<QVariantList> UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    // Only a stored list qualifies: text or a map gives nullopt, never an empty list.
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

std::optional<QVariantMap> UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    // Only a stored map qualifies; a list or text gives nullopt.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

bool UserDefaults::synchronize()
{
    QMutexLocker lock(&mutex_);
    // Holding the lock keeps setObject and removeObject from changing values_ while the map is
    // being serialized.
    return writeLocked();
}

bool UserDefaults::writeLocked()
{
    if (!fileIsWritable_)
        return false;
    QJsonObject object;
    // Each write rebuilds the whole file from values_, so every change costs a full write of all
    // keys.
    for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return file_.write(object);
}

} // namespace ns
