/*
 * Checks that saving a text in a chosen encoding writes exactly the expected bytes, marks
 * included, and that each refused or failed save answers why and leaves the bytes already at the
 * path. It also reads files made from known texts with a given or detected encoding and writes
 * them back byte for byte, shows how charsets with two byte forms for one character are saved, and
 * checks that a chunked export between encodings matches converting the whole text at once. The
 * fixture's write makes a file with given bytes and returns its path, and fileBytes reads a path's
 * bytes back for comparison.
 */
#include "EncodingTestSupport.h"
#include "KnownTexts.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/StringDecode.h"
#include "support/FullFileSystem.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>

namespace {

using ns::StringEncoding;

// Put at each target before the save, so finding it afterwards shows that a failed save neither
// truncated nor partly overwrote the file.
const QByteArray oldContent("old content\n");

// expected is the whole file after a successful save, mark included; whether it is present also
// decides whether encodeText must report success.
struct WriteCase {
    const char* label;
    QString text;
    ns::StringEncoding::Number encoding;
    std::optional<QByteArray> expected;  // none: the write fails
};

std::ostream& operator<<(std::ostream& out, const WriteCase& writeCase)
{
    return out << writeCase.label;
}

class Write : public EncodingFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(Write, WritesExactlyTheConvertedBytesOrLeavesTheOldFile)
{
    const WriteCase& writeCase = GetParam();
    const QString path = write(QStringLiteral("target.txt"), oldContent);
    EXPECT_EQ(PickEncodingOperation::encodeText(writeCase.text, encodeObjOf(writeCase.encoding), path),
              writeCase.expected.has_value());
    // value_or makes every failing case expect oldContent, so a refused save that still emptied or
    // changed the file fails here.
    EXPECT_EQ(fileBytes(path), writeCase.expected.value_or(oldContent));
}

// UTF16 and UTF32 write a little-endian mark first while UTF16BE writes none, and an empty but
// non-null text in UTF16 is the two mark bytes alone; ISO-2022-JP and HZ must end back in ASCII
// and ISO-2022-KR with shift-in, and a character the charset lacks or a lone surrogate fails the
// whole save.
INSTANTIATE_TEST_SUITE_P(
    Cases, Write,
    ::testing::Values(
        WriteCase{"Utf8HasNoMark", QStringLiteral("a"), StringEncoding::UTF8, QByteArray("a")},
        WriteCase{"Utf16PutsTheLittleEndianMarkFirst", QStringLiteral("a"), StringEncoding::UTF16,
                  QByteArray("\xFF\xFE" "a\0", 4)},
        WriteCase{"Utf16OfNothingIsTheMark", QStringLiteral(""), StringEncoding::UTF16, QByteArray("\xFF\xFE")},
        WriteCase{"Utf16BigEndianHasNoMark", QStringLiteral("a"), StringEncoding::UTF16BE, QByteArray("\0a", 2)},
        WriteCase{"Utf32PutsItsMarkFirst", QStringLiteral("a"), StringEncoding::UTF32,
                  QByteArray("\xFF\xFE\0\0" "a\0\0\0", 8)},
        WriteCase{"ByteOrderMarkAsTextInUtf8", QString(QChar(0xFEFF)), StringEncoding::UTF8,
                  QByteArray("\xEF\xBB\xBF")},
        WriteCase{"Iso2022JpEndsInAscii", QString::fromUtf8("日"), StringEncoding::ISO2022JP,
                  QByteArray("\x1B\x24\x42\x46\x7C\x1B\x28\x42")},
        WriteCase{"HzEndsInAscii", QString::fromUtf8("中"), StringEncoding::HZGB2312, QByteArray("~{VP~}")},
        WriteCase{"Iso2022KrEndsShiftedIn", QString::fromUtf8("한"), StringEncoding::ISO2022KR,
                  QByteArray("\x1B\x24\x29\x43\x0E\x47\x51\x0F")},
        WriteCase{"EuroIsNotLatin1", QString::fromUtf8("€"), StringEncoding::ISO8859_1, std::nullopt},
        WriteCase{"KanjiIsNotWindows1252", QString::fromUtf8("a日"), StringEncoding::Windows1252, std::nullopt},
        WriteCase{"KanjiIsNotViscii", QString::fromUtf8("a日"), StringEncoding::VISCII, std::nullopt},
        WriteCase{"LoneSurrogateIsNotUtf8", QString(QChar(0xD800)), StringEncoding::UTF8, std::nullopt},
        WriteCase{"LoneSurrogateIsNotUtf16", QString(QChar(0xDC00)), StringEncoding::UTF16, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

class WriteFailure : public EncodingFileTest {};

// The target lies under a regular file, so no file can be made there; the save must fail and
// plain.txt must keep its bytes.
TEST_F(WriteFailure, TargetInsideAFileFailsAndLeavesThatFile)
{
    const QString plain = write(QStringLiteral("plain.txt"), oldContent);
    EXPECT_FALSE(PickEncodingOperation::encodeText(QStringLiteral("new"), encodeObjOf(StringEncoding::UTF8),
                                                   plain + QStringLiteral("/inner.txt")));
    EXPECT_EQ(fileBytes(plain), oldContent);
}

// A null QString is refused outright, whereas an empty literal is saved (see
// Utf16OfNothingIsTheMark), so here the old bytes must remain.
TEST_F(WriteFailure, NoTextIsNoWrite)
{
    const QString path = write(QStringLiteral("target.txt"), oldContent);
    EXPECT_FALSE(PickEncodingOperation::encodeText(QString(), encodeObjOf(StringEncoding::UTF8), path));
    EXPECT_EQ(fileBytes(path), oldContent);
}

// result is the EncodeResult the save must give for whatever place put in its way.
struct RefusedWriteCase {
    const char* label;
    QString text;
    // Puts what stands in the way at the path (the old file is there before); the path written.
    QString (*place)(const QString& path);
    PickEncodingOperation::EncodeResult result;
};

std::ostream& operator<<(std::ostream& out, const RefusedWriteCase& refused)
{
    return out << refused.label;
}

class WriteRefusal : public EncodingFileTest, public ::testing::WithParamInterface<RefusedWriteCase> {};

// Each failure says what stopped it, and the old file stays.
TEST_P(WriteRefusal, AnswersWhyAndLeavesTheOldFile)
{
    // old.txt is made first in every case; place returns the path to save to, which is old.txt
    // itself or something beside or under it.
    const QString old = write(QStringLiteral("old.txt"), oldContent);
    const QString path = GetParam().place(old);
    // A source with no text or bytes whose encoding is ISO-8859-1, so the CJK character of the
    // first case cannot be converted.
    const DecodedFile source{QString(), encodeObjOf(StringEncoding::ISO8859_1), QByteArray(), QByteArray()};

    EXPECT_EQ(PickEncodingOperation::encodeText(GetParam().text, source, path), GetParam().result);

    // Checked in every case, including the one whose path is a link to old.txt, since following
    // the link would rewrite old.txt.
    EXPECT_EQ(fileBytes(old), oldContent);
}

using EncodeResult = PickEncodingOperation::EncodeResult;

// The link case expects LinkAtPath rather than a write through the link, the fifo case
// NotRegularFile, and a path under old.txt NotWritten; only the first fails on conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteRefusal,
    ::testing::Values(
        RefusedWriteCase{"aCharacterTheEncodingLacks", QString::fromUtf8("abc数"),
                         [](const QString& path) { return path; }, EncodeResult::DoesNotConvert},
        RefusedWriteCase{"aLinkAtThePath", QStringLiteral("abc"),
                         [](const QString& path) {
                             const QString link = path + QStringLiteral(".link");
                             EXPECT_TRUE(QFile::link(path, link));
                             return link;
                         },
                         EncodeResult::LinkAtPath},
        RefusedWriteCase{"aFifoAtThePath", QStringLiteral("abc"),
                         [](const QString& path) {
                             const QString fifo = path + QStringLiteral(".fifo");
                             SpecialFiles::makeFifo(fifo);
                             return fifo;
                         },
                         EncodeResult::NotRegularFile},
        RefusedWriteCase{"aFileWhereTheFolderShouldBe", QStringLiteral("abc"),
                         [](const QString& path) { return path + QStringLiteral("/inner.txt"); },
                         EncodeResult::NotWritten}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WriteFailure, AFullDiskSaysSoAndLeavesTheOldFile)
{
    const QString mountPoint = pathOf(QStringLiteral("full"));
    QDir().mkpath(mountPoint);
    const FullFileSystem disk(mountPoint);
    // Without a mounted full file system there is nothing to test, so the test is skipped with the
    // reason rather than failing.
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString path = disk.path() + QStringLiteral("/notes.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(oldContent);
    }
    disk.fill();
    const DecodedFile source{QString(), encodeObjOf(StringEncoding::UTF8), QByteArray(), QByteArray()};

    // A 65,536-character text that cannot fit on the filled disk; the save must name DiskFull
    // rather than a generic failure.
    EXPECT_EQ(PickEncodingOperation::encodeText(QString(64 * 1024, u'n'), source, path), EncodeResult::DiskFull);

    EXPECT_EQ(fileBytes(path), oldContent);
}

// A file made from a known text, read and written back: the bytes must not change.
struct RoundTrip {
    const char* label;
    const char* utf8;
    ns::StringEncoding::Number encoding;
    // Joins the lines, so each encoding is also checked with LF, CRLF, CR or the mixed ending.
    const char* lineEnd;
    bool startsWithMark;  // the text begins with U+FEFF
    bool detect;          // take the detected encoding rather than the known one

    QString text() const
    {
        const QString end = QString::fromLatin1(lineEnd);
        QString text = QString::fromUtf8(utf8) + end + QStringLiteral("line 2: 0123456789") + end + end
                     + QStringLiteral("last line, no line end");
        // With the mark, U+FEFF is part of the expected text itself, so reading must give it back
        // as a character and saving must put its bytes back.
        return startsWithMark ? QChar(0xFEFF) + text : text;
    }
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& trip)
{
    return out << trip.label;
}

class ReadAndWriteBack : public EncodingFileTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ReadAndWriteBack, KeepsEveryByte)
{
    const RoundTrip& trip = GetParam();
    // encoded gives an empty array when the text does not fit the encoding, which the assert
    // reports instead of testing an empty file.
    const QByteArray original = encoded(trip.text(), trip.encoding);
    ASSERT_FALSE(original.isEmpty()) << "the text does not fit the encoding";
    const QString path = write(QStringLiteral("original.txt"), original);
    // With detect, the encoding comes from the file's bytes and may be absent, hence the assert on
    // the next line.
    const std::optional<EncodeObj> encoding =
        trip.detect ? PickEncodingOperation::checkEncodeForFilePath(path) : encodeObjOf(trip.encoding);
    ASSERT_TRUE(encoding.has_value());
    const QString text = PickEncodingOperation::getTextWithEncode(encoding, path);
    // The description names the encoding actually used, which matters when it was detected.
    EXPECT_EQ(text, trip.text()) << encoding->description().toStdString();
    const QString copy = pathOf(QStringLiteral("copy.txt"));
    // Saved to a new path so the original file stays as the reference for the byte comparison.
    ASSERT_TRUE(PickEncodingOperation::encodeText(text, encoding, copy));
    EXPECT_EQ(fileBytes(copy), original) << encoding->description().toStdString();
}

using namespace KnownTexts;

constexpr const char* lf = "\n";
constexpr const char* crlf = "\r\n";
constexpr const char* cr = "\r";
// One CRLF, one LF and one CR in a row, so a read or save that normalises any one of them changes
// the bytes.
constexpr const char* mixed = "\r\n\n\r";

// Only cases with detect set test detection; the rest read with the named encoding and so test
// conversion alone.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadAndWriteBack,
    ::testing::Values(
        RoundTrip{"Utf8", japanese, StringEncoding::UTF8, lf, false, true},
        RoundTrip{"Utf8WithMark", russian, StringEncoding::UTF8, crlf, true, true},
        RoundTrip{"Utf16", greek, StringEncoding::UTF16, cr, false, true},
        RoundTrip{"Utf16BigEndianWithMark", korean, StringEncoding::UTF16BE, crlf, true, true},
        RoundTrip{"Utf16LittleEndian", hebrew, StringEncoding::UTF16LE, mixed, false, false},
        RoundTrip{"Utf32", french, StringEncoding::UTF32, crlf, false, true},
        RoundTrip{"Utf32BigEndianWithMark", "emoji \xF0\x9F\x98\x80", StringEncoding::UTF32BE, lf, true, true},
        RoundTrip{"Utf32LittleEndian", turkish, StringEncoding::UTF32LE, cr, false, false},
        RoundTrip{"ShiftJis", japanese, StringEncoding::ShiftJIS, crlf, false, true},
        RoundTrip{"EucJp", japanese, StringEncoding::EUCJP, lf, false, true},
        RoundTrip{"Iso2022Jp", japanese, StringEncoding::ISO2022JP, crlf, false, false},
        RoundTrip{"Gb18030", simplifiedChinese, StringEncoding::GB18030, lf, false, true},
        RoundTrip{"Gbk", simplifiedChinese, StringEncoding::GBK, crlf, false, false},
        RoundTrip{"Gb2312", simplifiedChinese, StringEncoding::GB2312, cr, false, false},
        RoundTrip{"Hz", simplifiedChinese, StringEncoding::HZGB2312, lf, false, false},
        RoundTrip{"Big5", traditionalChinese, StringEncoding::Big5, crlf, false, true},
        RoundTrip{"Big5Hkscs", traditionalChinese, StringEncoding::Big5HKSCS, lf, false, false},
        RoundTrip{"EucTw", traditionalChinese, StringEncoding::EUCTW, mixed, false, false},
        RoundTrip{"Iso2022Cn", simplifiedChinese, StringEncoding::ISO2022CN, crlf, false, false},
        RoundTrip{"EucKr", korean, StringEncoding::EUCKR, crlf, false, false},
        RoundTrip{"Cp949", korean, StringEncoding::CP949, lf, false, true},
        RoundTrip{"Iso2022Kr", korean, StringEncoding::ISO2022KR, crlf, false, false},
        RoundTrip{"Windows1251", russian, StringEncoding::Windows1251, cr, false, true},
        RoundTrip{"Koi8R", russian, StringEncoding::KOI8R, lf, false, true},
        RoundTrip{"Koi8U", "Добрий день, як справи? Ґанок і їжачок.", StringEncoding::KOI8U, crlf, false, false},
        RoundTrip{"Ibm866", russian, StringEncoding::IBM866, crlf, false, false},
        RoundTrip{"MacCyrillic", russian, StringEncoding::MacCyrillic, cr, false, false},
        RoundTrip{"Iso8859_7", greek, StringEncoding::ISO8859_7, lf, false, true},
        RoundTrip{"Windows1253", greek, StringEncoding::Windows1253, crlf, false, false},
        RoundTrip{"Windows1255", hebrew, StringEncoding::Windows1255, crlf, false, true},
        RoundTrip{"Iso8859_9", turkish, StringEncoding::ISO8859_9, lf, false, true},
        RoundTrip{"Windows1254", turkish, StringEncoding::Windows1254, mixed, false, false},
        RoundTrip{"Iso8859_1", french, StringEncoding::ISO8859_1, crlf, false, true},
        RoundTrip{"Windows1252", "Prix : 5 € – « très bien »", StringEncoding::Windows1252, lf, false, false},
        RoundTrip{"Iso8859_15", "Prix : 5 € pour l'œuvre", StringEncoding::ISO8859_15, cr, false, false},
        RoundTrip{"MacRoman", german, StringEncoding::MacRoman, cr, false, false},
        RoundTrip{"Windows1250", "Příliš žluťoučký kůň úpěl ďábelské ódy.", StringEncoding::Windows1250, crlf,
                  false, false},
        RoundTrip{"Iso8859_2", "Zażółć gęślą jaźń.", StringEncoding::ISO8859_2, lf, false, false},
        RoundTrip{"Ibm852", "Příliš žluťoučký kůň.", StringEncoding::IBM852, crlf, false, false},
        RoundTrip{"MacCentralEurope", "Zażółć gęślą jaźń.", StringEncoding::MacCentralEurope, cr, false, false},
        RoundTrip{"Iso8859_16", "Știință și țară, în România.", StringEncoding::ISO8859_16, lf, false, false},
        RoundTrip{"Viscii", "Tiếng Việt rất đẹp.", StringEncoding::VISCII, crlf, false, false},
        RoundTrip{"Windows1256", "مرحبا بالعالم، كيف حالك؟", StringEncoding::Windows1256, crlf, false, false},
        RoundTrip{"Windows1257", "Ąžuolas čia, ūsai ir šalis.", StringEncoding::Windows1257, lf, false, false},
        RoundTrip{"Iso8859_13", "Ąžuolas čia, ūsai ir šalis.", StringEncoding::ISO8859_13, cr, false, false},
        RoundTrip{"Tis620", "สวัสดีครับ ยินดีต้อนรับ", StringEncoding::TIS620, lf, false, false},
        RoundTrip{"Iso8859_11", "สวัสดีครับ ยินดีต้อนรับ", StringEncoding::ISO8859_11, crlf, false, false},
        RoundTrip{"Iso8859_14", "Ŵyr a ŷd yn y dref.", StringEncoding::ISO8859_14, lf, false, false},
        RoundTrip{"Iso8859_3", "Ħafna ġobon u żejt.", StringEncoding::ISO8859_3, crlf, false, false},
        RoundTrip{"Ascii", "Plain words only.", StringEncoding::ASCII, crlf, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Some charsets give one character to two byte sequences; a save writes the one the
// converter prefers, so these bytes cannot come back as they were.
struct ManyToOne {
    const char* label;
    // Bytes the file starts with; the test expects them to read as character and to become
    // writtenBack after saving over the same file.
    QByteArray bytes;
    ns::StringEncoding::Number encoding;
    char16_t character;
    QByteArray writtenBack;
};

std::ostream& operator<<(std::ostream& out, const ManyToOne& mapping)
{
    return out << mapping.label;
}

class ManyToOneBytes : public EncodingFileTest, public ::testing::WithParamInterface<ManyToOne> {};

// The file is read and then saved over itself in the same encoding, so any change to its bytes
// comes from the converter's choice of form.
TEST_P(ManyToOneBytes, ComeBackInThePreferredForm)
{
    const ManyToOne& mapping = GetParam();
    const QString path = write(QStringLiteral("file.txt"), mapping.bytes);
    const QString text = PickEncodingOperation::getTextWithEncode(encodeObjOf(mapping.encoding), path);
    EXPECT_EQ(text, QString(QChar(mapping.character)));
    ASSERT_TRUE(PickEncodingOperation::encodeText(text, encodeObjOf(mapping.encoding), path));
    EXPECT_EQ(fileBytes(path), mapping.writtenBack);
}

// Shift_JIS ED 40 and FA 5C both read as U+7E8A and the save writes FA 5C; likewise 87 90 gives
// U+2252 saved as 81 E0, and Big5 A2 CC gives U+5341 saved as A4 51.
INSTANTIATE_TEST_SUITE_P(
    Mappings, ManyToOneBytes,
    ::testing::Values(ManyToOne{"ShiftJisNecSelectedIbmKanji", QByteArray("\xED\x40"), StringEncoding::ShiftJIS,
                                u'\u7E8A', QByteArray("\xFA\x5C")},
                      ManyToOne{"ShiftJisNecRowThirteen", QByteArray("\x87\x90"), StringEncoding::ShiftJIS,
                                u'\u2252', QByteArray("\x81\xE0")},
                      ManyToOne{"Big5DuplicateTen", QByteArray("\xA2\xCC"), StringEncoding::Big5, u'\u5341',
                                QByteArray("\xA4\x51")}),
    [](const auto& info) { return std::string(info.param.label); });

class Export : public EncodingFileTest {
protected:
    // Long enough for several chunks, with characters of 2 and 3 bytes across
    // the chunk boundaries.
    static QString longText()
    {
        QString text;
        // Stops after the first line that brings the text to 60,000 UTF-16 units or more; each
        // line is its number, the Japanese text and CRLF.
        for (int line = 0; text.size() < 60000; ++line)
            text += QString::number(line) + QString::fromUtf8(japanese) + QStringLiteral("\r\n");
        return text;
    }
};

TEST_F(Export, ConvertsChunkByChunkIntoANewFolder)
{
    const QString text = longText();
    const QString source = write(QStringLiteral("source.txt"), encoded(text, StringEncoding::UTF8));
    // Neither new nor new/folder exists yet, so the export must create the folders before writing.
    const QString destination = pathOf(QStringLiteral("new/folder/out.txt"));
    ASSERT_TRUE(StringDecode::exportSrcPath(source, encodeObjOf(StringEncoding::UTF8), destination,
                                            encodeObjOf(StringEncoding::ShiftJIS)));
    // Compared with one conversion of the whole text, so a character cut or doubled at a chunk
    // boundary shows up as a difference.
    EXPECT_EQ(fileBytes(destination), encoded(text, StringEncoding::ShiftJIS));
}

TEST_F(Export, DropsTheMarkOfEveryChunk)
{
    const QString text = longText();
    const QString source = write(QStringLiteral("source.txt"), encoded(text, StringEncoding::EUCJP));
    const QString utf16 = pathOf(QStringLiteral("utf16.txt"));
    ASSERT_TRUE(StringDecode::exportSrcPath(source, encodeObjOf(StringEncoding::EUCJP), utf16,
                                            encodeObjOf(StringEncoding::UTF16)));
    // The UTF16 export must match a whole UTF16LE conversion, so no chunk may bring its own mark
    // into the middle of the file; the UTF32 export is held to UTF32LE the same way.
    EXPECT_EQ(fileBytes(utf16), encoded(text, StringEncoding::UTF16LE));
    const QString utf32 = pathOf(QStringLiteral("utf32.txt"));
    ASSERT_TRUE(StringDecode::exportSrcPath(source, encodeObjOf(StringEncoding::EUCJP), utf32,
                                            encodeObjOf(StringEncoding::UTF32)));
    EXPECT_EQ(fileBytes(utf32), encoded(text, StringEncoding::UTF32LE));
}

TEST_F(Export, StopsWhenAChunkCannotBeDecodedAndLeavesTheDestination)
{
    const QString source =
        write(QStringLiteral("source.txt"), QByteArray(40000, 'a') + "\xFF" + QByteArray(40000, 'b'));
    const QString destination = write(QStringLiteral("out.txt"), oldContent);
    EXPECT_FALSE(StringDecode::exportSrcPath(source, encodeObjOf(StringEncoding::UTF8), destination,
                                             encodeObjOf(StringEncoding::UTF16)));
    // The failed export must leave the destination's old bytes, not a partly converted file.
    EXPECT_EQ(fileBytes(destination), oldContent);
    // A source that does not exist also answers false.
    EXPECT_FALSE(StringDecode::exportSrcPath(pathOf(QStringLiteral("missing.txt")), encodeObjOf(StringEncoding::UTF8),
                                             destination, encodeObjOf(StringEncoding::UTF16)));
}

} // namespace
