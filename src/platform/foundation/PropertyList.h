#pragma once

#include <QByteArray>
#include <QVariant>

namespace ns {

// Reads the XML form of a property list: dict (a QVariantMap), array (a QVariantList),
// string, integer, real, true and false. A document that is no property list, or holds
// an element of another kind, reads as an invalid QVariant.
class PropertyList {
public:
    static QVariant read(const QByteArray& xml);
};

} // namespace ns
