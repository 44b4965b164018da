/*
 * Builds encoding values in one call and formats them as a debug string with the name before the
 * number.
 */
#include "viewer/EncodeObj.h"

#include "platform/foundation/StringFormat.h"

EncodeObj EncodeObj::encoding(quint64 encoding, const QString& name)
{
    EncodeObj object;
    object.setEncoding(encoding);
    object.setEncodingName(name);
    return object;
}

QString EncodeObj::description() const
{
    return ns::StringFormat::with(QStringLiteral("<encodeName %@ encoding %lu >"), encodingName_, encoding_);
}
