#include "platform/foundation/TypedName.h"

#include <QStringList>

#include <algorithm>

namespace ns {

namespace {

TypedName::Refusal checkPart(const QString& part)
{
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return TypedName::Refusal::NotAllowed;
    if (part.toUtf8().size() > TypedName::longestPart)
        return TypedName::Refusal::TooLong;
    return TypedName::Refusal::None;
}

} // namespace

TypedName::Refusal TypedName::check(const QString& typed, Slash slash)
{
    if (typed.isEmpty())
        return Refusal::Empty;
    if (slash == Slash::Refused && typed.contains(QLatin1Char('/')))
        return Refusal::Slash;
    // NUL is a control character too: it would cut the name short on disk.
    if (std::any_of(typed.cbegin(), typed.cend(), isControlCharacter))
        return Refusal::ControlCharacter;
    if (!typed.isValidUtf16())
        return Refusal::NotAllowed;
    for (const QString& part : typed.split(QLatin1Char('/'))) {
        const Refusal refusal = checkPart(part);
        if (refusal != Refusal::None)
            return refusal;
    }
    return Refusal::None;
}

} // namespace ns
