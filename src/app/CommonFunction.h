#pragma once

#include <QString>

// Small stateless helpers that every screen uses.
class CommonFunction {
public:
    // The string table's text for the key; the key itself when the table lacks it;
    // nil (a null QString) for a nil key.
    static QString localizationStringWithKey(const QString& key);
};
