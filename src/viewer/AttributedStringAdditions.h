#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/AttributedString.h"

#include <QSizeF>
#include <QString>

#include <optional>

// What the app adds to its attributed strings that it does not change: making one, and
// measuring one laid out within a size.
class AttributedStringAdditions {
public:
    AttributedStringAdditions() = delete;

    // A new attributed string of the text; nothing for nil (a null string).
    static std::optional<ui::AttributedString> attributedStringWithString(const QString& string);
    static std::optional<ui::AttributedString> attributedStringWithAttributedString(const ui::AttributedString* string);

    // The size the string takes laid out in lines within the size (word-wrapped in its
    // width, as many lines as fit its height), each side one more and cut to a whole
    // number; the units that fit, when asked.
    static QSizeF sizeConstrainedToSize(const ui::AttributedString& string, const QSizeF& size,
                                        ns::Range* fitRange = nullptr);
};
