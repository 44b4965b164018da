#include "kit/ORVAOpenApp.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/Desktop.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <array>

namespace {

constexpr char kAppSchemesKey[] = "makersAppSchemes";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr quint8 kInvalid = 127;

// A compile-time table from byte to sextet: each alphabet character maps to its index, and every
// other byte maps to kInvalid.
constexpr std::array<quint8, 256> makeDecodeTable()
{
    std::array<quint8, 256> table{};
    for (quint8& entry : table)
        entry = kInvalid;
    for (quint8 value = 0; value < 64; ++value)
        table[static_cast<unsigned char>(kAlphabet[value])] = value;
    return table;
}

constexpr std::array<quint8, 256> kDecodeTable = makeDecodeTable();

// Padding and ASCII whitespace are dropped anywhere, so "TW E=" reads the same as "TWE".
bool isSkipped(char16_t c)
{
    return c == u'=' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The bytes of a group of up to four sextets: three for four, two for three, one for two.
void appendGroup(QByteArray& out, const std::array<quint8, 4>& group, int count)
{
    out.append(static_cast<char>((group[0] << 2) | (group[1] >> 4)));
    if (count > 2)
        out.append(static_cast<char>(((group[1] & 0x0f) << 4) | (group[2] >> 2)));
    if (count > 3)
        out.append(static_cast<char>(((group[2] & 0x03) << 6) | group[3]));
}

} // namespace

QString ORVAOpenApp::base64EncodedStringFrom(const QByteArray& data)
{
    return QString::fromLatin1(data.toBase64());
}

std::optional<QByteArray> ORVAOpenApp::dataWithBase64EncodedString(const QString& string)
{
    if (string.isNull())
        return std::nullopt;
    QByteArray out;
    // An upper bound of three bytes for every four characters, counting skipped characters too.
    out.reserve((string.size() + 3) / 4 * 3);
    std::array<quint8, 4> group{};
    int count = 0;
    for (const QChar c : string) {
        if (isSkipped(c.unicode()))
            continue;
        // A character beyond Latin-1 cannot index the table, so it counts as invalid and rejects
        // the whole string.
        const quint8 value = c.unicode() < 256 ? kDecodeTable.at(c.unicode()) : kInvalid;
        if (value == kInvalid)
            return std::nullopt;
        // For "TWE=", T, W and E give sextets 19, 22 and 4, and the '=' is skipped.
        group.at(count++) = value;
        if (count == 4) {
            appendGroup(out, group, count);
            count = 0;
        }
    }
    // One leftover sextet holds only six bits, too few for a byte, so the string is rejected; two
    // or three leftovers give one or two bytes, so 19, 22 and 4 give 77 and 97.
    if (count == 1)
        return std::nullopt;
    if (count > 1)
        appendGroup(out, group, count);
    return out;
}

std::optional<QString> ORVAOpenApp::handOverURLString(const QString& path, const QString& scheme)
{
    QString name;
    QString content;
    if (!path.isEmpty()) {
        // readAll caps the read at handOverSizeLimit; when it gives nothing, no URL is built.
        const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path, handOverSizeLimit);
        if (!bytes) {
            NSLOG(QStringLiteral("The file to hand over is no regular file that can be read"));
            return std::nullopt;
        }
        // The name's own bytes, which need not be UTF-8.
        name = QString::fromLatin1(ns::PathString::fileSystemPath(ns::PathString::lastPathComponent(path)).toPercentEncoding());
        content = base64EncodedStringFrom(*bytes);
    }
    // The content is the file's text: only the scheme and the name go to the log.
    NSLOG(scheme + QStringLiteral("://?name=") + name);
    return scheme + QStringLiteral("://?name=") + name + QStringLiteral("&content=") + content;
}

bool ORVAOpenApp::sender(const QString& path, const QString& scheme)
{
    const std::optional<QString> text = handOverURLString(path, scheme);
    if (!text)
        return false;
    ui::Desktop& desktop = ui::Desktop::current();
    // Opens only after canOpenURL agrees; false from either step makes the result false.
    return desktop.canOpenURL(*text) && desktop.openURL(*text);
}

bool ORVAOpenApp::senderPath(const QString& path, const QString& scheme)
{
    const std::optional<QString> text = handOverURLString(path, scheme);
    // Only asks whether the URL could open; nothing is opened.
    return text && ui::Desktop::current().canOpenURL(*text);
}

bool ORVAOpenApp::isInstalledORVAApp(const QString& scheme)
{
    // Sends the empty hand-over URL, so true means the scheme's app was opened.
    return sender(QString(), scheme);
}

bool ORVAOpenApp::isInstalledORVASoftApp(const QString& scheme)
{
    return senderPath(QString(), scheme);
}

bool ORVAOpenApp::openApp(const QString& scheme)
{
    return isInstalledORVAApp(scheme);
}

QStringList ORVAOpenApp::receiverSchemesOfAppType(int appType)
{
    // A type outside firstAppType..lastAppType gives an empty list without reading settings.
    if (appType < firstAppType || appType > lastAppType)
        return {};
    // The settings object is keyed by the type's decimal text, such as "3"; a missing key yields
    // an empty array, and entries that are not strings become empty strings.
    const QJsonValue row =
        ns::AppSettings::valueForKey(QString::fromLatin1(kAppSchemesKey)).toObject().value(QString::number(appType));
    QStringList schemes;
    for (const QJsonValue& scheme : row.toArray())
        schemes.append(scheme.toString());
    return schemes;
}

bool ORVAOpenApp::openORVAApps(int appType)
{
    // Stops at the first scheme whose app opens; an empty list gives false.
    for (const QString& scheme : receiverSchemesOfAppType(appType)) {
        if (isInstalledORVAApp(scheme))
            return true;
    }
    return false;
}

std::optional<QByteArray> ORVAOpenApp::receiver(const QString& absoluteString)
{
    static const QString nameMarker = QStringLiteral("?name=");
    static const QString contentMarker = QStringLiteral("&content=");
    const qsizetype name = absoluteString.indexOf(nameMarker);
    // The content marker is searched for only after the name marker; if either is missing, or
    // nothing follows the content marker, the result is nullopt.
    const qsizetype content = name < 0 ? -1 : absoluteString.indexOf(contentMarker, name + nameMarker.size());
    if (content < 0 || content + contentMarker.size() >= absoluteString.size())
        return std::nullopt;
    return dataWithBase64EncodedString(absoluteString.mid(content + contentMarker.size()));
}
