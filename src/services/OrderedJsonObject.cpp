/*
 * Writes the body text directly, appending each escaped name–value pair after a comma.
 */
#include "services/OrderedJsonObject.h"

#include <QJsonArray>
#include <QJsonDocument>

void OrderedJsonObject::append(const QString& name, const QString& value)
{
    if (!members_.isEmpty())
        members_ += ',';
    members_ += quoted(name) + ':' + quoted(value);
}

QByteArray OrderedJsonObject::toJson() const
{
    return '{' + members_ + '}';
}

// Qt's own escaping, taken from a one-string array.
QByteArray OrderedJsonObject::quoted(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Strips the array's brackets, e.g. a"b comes back as "a\"b" with its quotes.
    return array.mid(1, array.size() - 2);
}
