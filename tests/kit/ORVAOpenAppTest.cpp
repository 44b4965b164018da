#include "kit/ORVAOpenApp.h"
#include "platform/foundation/Container.h"
#include "support/DesktopRecorder.h"
#include "support/QtPrinters.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Builds the expected strings from plain ASCII literals.
QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

struct EncodeCase {
    QByteArray data;
    QString text;
};

class Base64Encoding : public ::testing::TestWithParam<EncodeCase> {};

// Each row round-trips: encoding gives the padded text and decoding that text gives the bytes
// back.
TEST_P(Base64Encoding, EncodesWithFillAndDecodesBack)
{
    EXPECT_EQ(ORVAOpenApp::base64EncodedStringFrom(GetParam().data), GetParam().text);
    EXPECT_EQ(ORVAOpenApp::dataWithBase64EncodedString(GetParam().text), std::optional<QByteArray>(GetParam().data));
}

// All 256 byte values, high to low; the expected text for it comes from Qt's own encoder rather
// than a written string.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int value = 255; value >= 0; --value)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// The foo rows add one byte at a time, so each fill length, none, one or two '=', is covered; the
// three-byte row reaches the '+' and '/' characters of the standard alphabet.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64Encoding,
    ::testing::Values(EncodeCase{QByteArray(), latin1("")}, EncodeCase{"f", latin1("Zg==")},
                      EncodeCase{"fo", latin1("Zm8=")}, EncodeCase{"foo", latin1("Zm9v")},
                      EncodeCase{"foob", latin1("Zm9vYg==")}, EncodeCase{"fooba", latin1("Zm9vYmE=")},
                      EncodeCase{"foobar", latin1("Zm9vYmFy")}, EncodeCase{QByteArray("\xfb\xff\x00", 3), latin1("+/8A")},
                      EncodeCase{everyByte(), QString::fromLatin1(everyByte().toBase64())}));

// A text and the bytes it stands for, or none.
struct DecodeCase {
    const char* label;
    QString text;
    // nullopt means the text is refused, which differs from decoding to no bytes.
    std::optional<QByteArray> data;
};

class Base64Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decoding, SkipsFillAndWhiteSpaceAnywhereAndRefusesTheRest)
{
    EXPECT_EQ(ORVAOpenApp::dataWithBase64EncodedString(GetParam().text), GetParam().data);
}

// Worked: "Zm9vYmE" has seven characters; four decode to three bytes and the remaining three carry
// 18 bits, enough for two more. "Zm9vY" leaves one character, six bits, too few for a byte, so it
// is refused even with fill after it. An empty text decodes to no bytes, but a null one is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64Decoding,
    ::testing::Values(
        DecodeCase{"SplitOverLines", latin1("Zm9v\r\nYmFy\n"), QByteArray("foobar")},
        DecodeCase{"BlanksAndTabsInsideAGroup", latin1(" Z m\t9v "), QByteArray("foo")},
        DecodeCase{"FillInFront", latin1("==Zm9vYg"), QByteArray("foob")},
        DecodeCase{"FillInsideAGroup", latin1("Zm=9v"), QByteArray("foo")},
        DecodeCase{"NoFillAtTheEnd", latin1("Zm9vYmE"), QByteArray("fooba")},
        DecodeCase{"OnlyFillAndBlanks", latin1("= =\n="), QByteArray()},
        DecodeCase{"Empty", latin1(""), QByteArray()},
        DecodeCase{"OneCharacterLeftOver", latin1("Zm9vY"), std::nullopt},
        DecodeCase{"OneCharacterLeftOverBeforeFill", latin1("Zm9vY==="), std::nullopt},
        DecodeCase{"OneCharacterAlone", latin1("Z"), std::nullopt},
        DecodeCase{"CharacterOutsideTheAlphabet", latin1("Zm9v*mFy"), std::nullopt},
        DecodeCase{"UrlSafeAlphabet", latin1("-_8A"), std::nullopt},
        DecodeCase{"NotAscii", QStringLiteral(u"Zm9v\u00e9mFy"), std::nullopt},
        DecodeCase{"NotLatin1", QStringLiteral(u"Zm9v\u0141mFy"), std::nullopt},
        DecodeCase{"NulCharacter", QString(QChar(0)), std::nullopt},
        DecodeCase{"NoTextAtAll", QString(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// A fresh folder in the temporary home for the files handed over.
class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = ns::Container::temporaryPath() + QStringLiteral("/handover");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; the
    // path is returned even when opening failed.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QString folder;
    DesktopRecorder desktop;
};

TEST_F(HandOverTest, WithoutAFileNameAndContentAreEmpty)
{
    // A null and an empty path both give an empty name and content rather than no URL.
    for (const QString& path : {QString(), QString(latin1(""))})
        EXPECT_EQ(ORVAOpenApp::handOverURLString(path, latin1("OrvaneAppsRecieverPinmoor")),
                  std::optional<QString>(latin1("OrvaneAppsRecieverPinmoor://?name=&content=")));
}

TEST_F(HandOverTest, CarriesTheEscapedNameAndTheBytesThatTheReceiverDecodes)
{
    // The explicit length of 20 keeps the embedded NUL and the bytes after it.
    const QByteArray bytes("line one\r\n\xff\x00 & more", 20);
    const QString path = write(QStringLiteral(u"my notes \u00e9t\u00e9 & co=1.txt"), bytes);
    const std::optional<QString> text = ORVAOpenApp::handOverURLString(path, latin1("OrvaneAppsRecieverPinmoor"));
    ASSERT_TRUE(text);
    // The name is percent-escaped from its UTF-8 bytes, so é becomes %C3%A9 and the space, '&' and
    // '=' are escaped too; the content is the plain Base64 of the file's bytes.
    EXPECT_EQ(*text, latin1("OrvaneAppsRecieverPinmoor://?name=my%20notes%20%C3%A9t%C3%A9%20%26%20co%3D1.txt&content=")
                         + QString::fromLatin1(bytes.toBase64()));
    EXPECT_EQ(ORVAOpenApp::receiver(*text), std::optional<QByteArray>(bytes));
}

TEST_F(HandOverTest, ANameThatIsNoUtf8IsEscapedByItsBytes)
{
    // The raw name byte 0xE9 is not valid UTF-8 and is escaped as %E9 as it stands.
    const QString path = SpecialFiles::writeRawName(folder, "caf\xE9 1.txt", "latin");
    EXPECT_EQ(ORVAOpenApp::handOverURLString(path, latin1("OrvaneAppsRecieverPinmoor")),
              std::optional<QString>(latin1("OrvaneAppsRecieverPinmoor://?name=caf%E9%201.txt&content=bGF0aW4=")));
}

// A FIFO, a sparse file one byte over handOverSizeLimit, a symbolic link, a missing file and the
// folder itself (the empty name) all give no URL, and sender opens nothing even though the scheme
// is openable.
TEST_F(HandOverTest, AFileThatCannotBeReadWholeIsNotHandedOver)
{
    SpecialFiles::makeFifo(folder + QStringLiteral("/pipe.txt"));
    SpecialFiles::makeSparseFile(folder + QStringLiteral("/huge.txt"), ORVAOpenApp::handOverSizeLimit + 1);
    ASSERT_TRUE(QFile::link(write(QStringLiteral("target.txt"), "text"), folder + QStringLiteral("/link.txt")));
    desktop.openableSchemes = {latin1("OrvaneAppsRecieverPinmoor")};
    for (const char* name : {"pipe.txt", "huge.txt", "link.txt", "missing.txt", ""}) {
        const QString path = folder + QLatin1Char('/') + latin1(name);
        EXPECT_EQ(ORVAOpenApp::handOverURLString(path, latin1("OrvaneAppsRecieverPinmoor")), std::nullopt) << name;
        EXPECT_FALSE(ORVAOpenApp::sender(path, latin1("OrvaneAppsRecieverPinmoor"))) << name;
    }
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
}

class Receiving : public ::testing::TestWithParam<DecodeCase> {};

// receiver ignores the name and decodes only what follows the content marker.
TEST_P(Receiving, DecodesWhatFollowsTheContentMarker)
{
    EXPECT_EQ(ORVAOpenApp::receiver(GetParam().text), GetParam().data);
}

// Unlike an empty Base64 text, nothing after the marker is refused; the name marker must be
// present; and "%20" is not unescaped, so '%' falls outside the alphabet.
INSTANTIATE_TEST_SUITE_P(
    Table, Receiving,
    ::testing::Values(DecodeCase{"Content", latin1("S://?name=a.txt&content=Zm9v"), QByteArray("foo")},
                      DecodeCase{"NameUnused", latin1("S://?name=&content=Zm9v"), QByteArray("foo")},
                      DecodeCase{"NothingAfterTheMarker", latin1("S://?name=a&content="), std::nullopt},
                      DecodeCase{"NoNameMarker", latin1("S://?content=Zm9v"), std::nullopt},
                      DecodeCase{"BadContent", latin1("S://?name=a&content=Zm9v%20"), std::nullopt},
                      DecodeCase{"Empty", latin1(""), std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// The recorder is a fixture member so it is in place for every call the test makes.
class LaunchTest : public ::testing::Test {
protected:
    DesktopRecorder desktop;
};

// Each type from firstAppType to lastAppType has two receiver schemes, type 4 has three, all with
// the shared prefix, all listed in makersHandOverSchemes and none shared between types.
TEST_F(LaunchTest, EachTypeHasItsOwnReceiverSchemesThatTheAppRecognises)
{
    const QStringList handOver = ORVAOpenApp::makersHandOverSchemes();
    QStringList seen;
    for (int type = ORVAOpenApp::firstAppType; type <= ORVAOpenApp::lastAppType; ++type) {
        const QStringList schemes = ORVAOpenApp::receiverSchemesOfAppType(type);
        EXPECT_EQ(schemes.size(), type == 4 ? 3 : 2) << type;
        for (const QString& scheme : schemes) {
            EXPECT_TRUE(scheme.startsWith(latin1("OrvaneAppsReciever"))) << scheme.toStdString();
            EXPECT_TRUE(handOver.contains(scheme)) << scheme.toStdString();
            EXPECT_FALSE(seen.contains(scheme)) << scheme.toStdString();
            seen.append(scheme);
        }
    }
}

// Even with every hand-over scheme openable, a type outside the table returns false before the
// desktop is asked anything.
TEST_F(LaunchTest, ATypeOutsideTheTableAnswersNoWithoutAskingTheDesktop)
{
    desktop.openableSchemes = ORVAOpenApp::makersHandOverSchemes();
    for (const int type : {-1, 10, 4000}) {
        EXPECT_FALSE(ORVAOpenApp::openORVAApps(type)) << type;
        EXPECT_TRUE(ORVAOpenApp::receiverSchemesOfAppType(type).isEmpty()) << type;
    }
    EXPECT_TRUE(desktop.askedSchemes.isEmpty());
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
}

// With nothing openable, every scheme of a type is asked about once, in table order, and nothing
// is opened.
TEST_F(LaunchTest, WithNoAppPresentEachSchemeIsTriedOnceInOrder)
{
    for (int type = ORVAOpenApp::firstAppType; type <= ORVAOpenApp::lastAppType; ++type) {
        desktop.askedSchemes.clear();
        EXPECT_FALSE(ORVAOpenApp::openORVAApps(type)) << type;
        EXPECT_EQ(desktop.askedSchemes, ORVAOpenApp::receiverSchemesOfAppType(type)) << type;
    }
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
}

// Schemes are tried in order until one is openable: the first is asked and refused, the second is
// opened with an empty hand-over URL, and the third is never asked.
TEST_F(LaunchTest, TheFirstSchemeThatOpensLaunchesWithAnEmptyHandOver)
{
    const QStringList schemes = ORVAOpenApp::receiverSchemesOfAppType(4);
    ASSERT_EQ(schemes.size(), 3);
    desktop.openableSchemes = {schemes.at(1), schemes.at(2)};
    EXPECT_TRUE(ORVAOpenApp::openORVAApps(4));
    EXPECT_EQ(desktop.askedSchemes, (QStringList{schemes.at(0), schemes.at(1)}));
    EXPECT_EQ(desktop.openedURLs, QStringList{schemes.at(1) + latin1("://?name=&content=")});
}

struct SchemeCallCase {
    const char* label;
    bool openable;
    bool opens;
    bool launched;
    bool installedSoft;
};

class SchemeCalls : public LaunchTest, public ::testing::WithParamInterface<SchemeCallCase> {};

// isInstalledORVASoftApp only asks whether the scheme can be opened; openApp opens only an
// openable scheme and reports the desktop's answer, so a failed open still leaves one opened URL
// recorded.
TEST_P(SchemeCalls, LaunchOnlyWhenTheDesktopCanAndDoesOpenButTestWithoutOpening)
{
    const QString scheme = latin1("OrvaneAppsRecieverFennick");
    desktop.openableSchemes = GetParam().openable ? QStringList{scheme} : QStringList{};
    desktop.answer = GetParam().opens;
    EXPECT_EQ(ORVAOpenApp::isInstalledORVASoftApp(scheme), GetParam().installedSoft);
    EXPECT_TRUE(desktop.openedURLs.isEmpty()) << "a test opens nothing";
    EXPECT_EQ(ORVAOpenApp::openApp(scheme), GetParam().launched);
    EXPECT_EQ(desktop.openedURLs.size(), GetParam().openable ? 1 : 0);
}

// Rows give whether the scheme is openable and the desktop's answer, then the expected launch and
// install results.
INSTANTIATE_TEST_SUITE_P(Table, SchemeCalls,
                         ::testing::Values(SchemeCallCase{"Opens", true, true, true, true},
                                           SchemeCallCase{"OpeningFails", true, false, false, true},
                                           SchemeCallCase{"NotThere", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
