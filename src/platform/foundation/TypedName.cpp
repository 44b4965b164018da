/*
 * Checks a typed name in a fixed order and returns the first refusal it finds. The order is:
 * empty, a slash where one is refused, a hidden character as HiddenCharacter classes it, invalid
 * UTF-16, and then each slash-separated part for being empty, ".", ".." or too long.
 */
#include "platform/foundation/TypedName.h"

#include "platform/foundation/HiddenCharacter.h"

#include <QStringList>

#include <algorithm>

namespace ns {

namespace {

TypedName::Refusal checkPart(const QString& part)
{
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return TypedName::Refusal::NotAllowed;
    // Length is counted in UTF-8 bytes, not characters: 128 characters of two bytes each make 256
    // bytes and are TooLong.
    if (part.toUtf8().size() > TypedName::longestPart)
        return TypedName::Refusal::TooLong;
    return TypedName::Refusal::None;
}

TypedName::Refusal refusalFor(HiddenCharacter::Kind kind)
{
    switch (kind) {
    case HiddenCharacter::Kind::Direction:
        return TypedName::Refusal::DirectionControl;
    case HiddenCharacter::Kind::Invisible:
        return TypedName::Refusal::InvisibleCharacter;
    case HiddenCharacter::Kind::Control:
    // A hidden character that kindOf reports as Control or None falls through to ControlCharacter,
    // so every hidden character gets a refusal.
    case HiddenCharacter::Kind::None:
        break;
    }
    return TypedName::Refusal::ControlCharacter;
}

} // namespace

TypedName::Refusal TypedName::check(const QString& typed, Slash slash)
{
    if (typed.isEmpty())
        return Refusal::Empty;
    if (slash == Slash::Refused && typed.contains(QLatin1Char('/')))
        return Refusal::Slash;
    // NUL is a control character too: it would cut the name short on disk.
    const auto hidden = std::find_if(typed.cbegin(), typed.cend(), HiddenCharacter::isHidden);
    if (hidden != typed.cend())
        return refusalFor(HiddenCharacter::kindOf(*hidden));
    if (!typed.isValidUtf16())
        return Refusal::NotAllowed;
    // Under Slash::Refused no slash remains, so the whole name is the only part. Under
    // DividesFolders, "a//b" or "a/" yields an empty part and is NotAllowed.
    for (const QString& part : typed.split(QLatin1Char('/'))) {
        const Refusal refusal = checkPart(part);
        if (refusal != Refusal::None)
            return refusal;
    }
    return Refusal::None;
}

} // namespace ns
