#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>

namespace ns {

// Reads the XML form of a property list: dict (a QVariantMap), array (a QVariantList),
// string, integer, real, true and false. A document that is no property list, or holds
// an element of another kind, reads as an invalid QVariant. Writes the XML form of an
// array of strings.
class PropertyList {
public:
    static QVariant read(const QByteArray& xml);
    static QByteArray writeStrings(const QStringList& strings);
};

} // namespace ns
