#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ns {

// The app bundle: the resources compiled in under ":/" and the string table
// "Localizable.strings" ("key" = "value"; lines). A null QString stands for nil.
class Bundle {
public:
    // The table's text for the key; the key itself when the table lacks it;
    // nil (a null QString) for a nil key.
    static QString localizedString(const QString& key);

    // ":/<name>" when such a resource exists, else an empty string.
    static QString resourcePath(const QString& name);
    static QByteArray resourceData(const QString& name);

    // The app's "CFBundleIdentifier".
    static QString bundleIdentifier();

    // Parses the text of a strings file; malformed lines are skipped.
    static QHash<QString, QString> parseStringsTable(const QString& text);

private:
    static const QHash<QString, QString>& table();
};

// The string table's text for a key written in the code (Latin-1), as
// Bundle::localizedString.
QString localized(const char* key);

} // namespace ns
