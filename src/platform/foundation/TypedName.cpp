#include "platform/foundation/TypedName.h"

#include <QStringList>

#include <algorithm>

namespace ns {

namespace {

bool isSafePart(const QString& part)
{
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") && !part.contains(QChar(0));
}

} // namespace

bool TypedName::isSafe(const QString& typed, Slash slash)
{
    if (!typed.isValidUtf16())
        return false;
    if (slash == Slash::Refused)
        return !typed.contains(QLatin1Char('/')) && isSafePart(typed);
    const QStringList parts = typed.split(QLatin1Char('/'));
    return std::all_of(parts.cbegin(), parts.cend(), isSafePart);
}

} // namespace ns
