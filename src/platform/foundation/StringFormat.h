#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace ns {

// Fills a printf-style format from the string table with typed arguments:
// %@ takes any value as text, %d %i %u %ld %lld %lu %llu %x take integers (64-bit
// included), %f %g %e take reals, %c a character, %% is a percent sign; flags,
// width and precision are honoured. Table texts are never handed to printf: a
// specifier whose argument has another type renders the argument as text, and a
// specifier without an argument is kept as written.
class StringFormat {
public:
    static QString format(const QString& pattern, const QVariantList& arguments);

    template <typename... Args>
    static QString with(const QString& pattern, const Args&... arguments)
    {
        return format(pattern, QVariantList{QVariant::fromValue(arguments)...});
    }
};

} // namespace ns
