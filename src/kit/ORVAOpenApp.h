#pragma once

#include "kit/ORVAOpenIn.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Starts another of the maker's apps through its receiver URL scheme, and makes the
// hand-over URL with which one of those apps passes a file to another:
// "<scheme>://?name=<file name>&content=<the file's bytes in Base64>". Opening goes
// through the desktop seam. Class methods only. Main thread only.
class ORVAOpenApp : public ORVAOpenIn {
public:
    // The largest file that is handed over; a URL carries it whole.
    static constexpr qint64 handOverSizeLimit = 16 * 1024 * 1024;
    static constexpr int firstAppType = 0;
    static constexpr int lastAppType = 9;

    // Standard Base64 (RFC 4648) with "=" fill and no line breaks.
    static QString base64EncodedStringFrom(const QByteArray& data);
    // White space and "=" are skipped wherever they stand. Nothing for a null string
    // (where the caller had no text), a character outside the alphabet, or a single
    // character left after the last group of four.
    static std::optional<QByteArray> dataWithBase64EncodedString(const QString& string);

    // The hand-over URL's text; with a null or empty path, name and content are empty.
    // Nothing when the path names no regular file that can be read whole.
    static std::optional<QString> handOverURLString(const QString& path, const QString& scheme);
    // Opens the hand-over URL when the desktop can; whether it was opened.
    [[nodiscard]] static bool sender(const QString& path, const QString& scheme);
    // Only whether the desktop could open the hand-over URL.
    static bool senderPath(const QString& path, const QString& scheme);
    // Launches the app of the scheme, handing over nothing; whether it was there.
    [[nodiscard]] static bool isInstalledORVAApp(const QString& scheme);
    // Whether the app of the scheme is there, without launching it.
    static bool isInstalledORVASoftApp(const QString& scheme);
    [[nodiscard]] static bool openApp(const QString& scheme);
    // Launches the first app of the type's row that is there; false at once for a type
    // outside 0 to 9.
    [[nodiscard]] static bool openORVAApps(int appType);
    // The decoded content of a hand-over URL's text.
    static std::optional<QByteArray> receiver(const QString& absoluteString);

    // The receiver schemes of the type, in the order they are tried (a setting).
    static QStringList receiverSchemesOfAppType(int appType);
};
