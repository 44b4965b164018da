/*
 * Makes an encoding value from its number and display name, and prints both as one line for logs.
 */
#include "encoding/EncodeObj.h"

#include "platform/foundation/StringFormat.h"

EncodeObj EncodeObj::encoding(ns::StringEncoding::Number encoding, const QString& name)
{
    EncodeObj object;
    object.setEncoding(encoding);
    object.setEncodingName(name);
    return object;
}

QString EncodeObj::description() const
{
    return ns::StringFormat::with(QStringLiteral("<encodeName %@ encoding %lu >"), encodingName_, quint64(encoding_));
}
