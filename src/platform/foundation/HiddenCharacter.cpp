/*
 * Classifies single UTF-16 units by fixed code ranges, and rewrites text so that each hidden unit
 * shows as its code.
 */
#include "platform/foundation/HiddenCharacter.h"

#include <algorithm>

namespace ns {

HiddenCharacter::Kind HiddenCharacter::kindOf(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return Kind::Control;
    if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))
        return Kind::Direction;
    if (code == 0x200B || code == 0x2060 || code == 0xFEFF)
        return Kind::Invisible;
    return Kind::None;
}

QString HiddenCharacter::madeVisible(const QString& text)
{
    // Text without a hidden unit is returned unchanged; otherwise U+202E, for example, becomes
    // "<U+202E>", with the hex digits made upper case.
    if (std::none_of(text.cbegin(), text.cend(), isHidden))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isHidden(c))
            shown += QStringLiteral("<U+%1>").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

} // namespace ns
