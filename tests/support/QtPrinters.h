#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failure messages for Qt values: text as UTF-8, bytes in hex.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << (text.isNull() ? std::string("(null)") : '"' + text.toStdString() + '"');
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << "[" << bytes.toHex(' ').toStdString() << "]";
}
