/*
 * Checks how StringDecode and PickEncodingOperation turn bytes and files into text under a given
 * encoding. When a decode fails, they retry with trailing bytes removed one at a time, within
 * limits these tests pin down. Only a success writes the length or dropped count passed in; the
 * sentinel untouched shows when nothing was written. An encoding number outside the table, or no
 * encoding at all, makes every operation fail and leaves files as they were.
 */
#include "EncodingTestSupport.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/StringDecode.h"

namespace {

using ns::StringEncoding;

// Sentinel for out-parameters: a value still equal to this after a call means the call did not
// write it.
constexpr quint64 untouched = 777;

struct RetryCase {
    const char* label;
    QByteArray bytes;
    ns::StringEncoding::Number encoding;
    const char* expectedUtf8;  // nullptr: no attempt succeeds
    // Number of bytes actually decoded; for example 2 for the three-byte UTF-16LE input whose odd
    // last byte is dropped.
    quint64 expectedLength;
};

// Prints only the label, so failure messages name the case.
std::ostream& operator<<(std::ostream& out, const RetryCase& retry)
{
    return out << retry.label;
}

class DecodeRetries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(DecodeRetries, DropTrailingBytesOneAtATime)
{
    const RetryCase& retry = GetParam();
    quint64 length = untouched;
    const QString text = StringDecode::getDecodedString(retry.bytes, encodeObjOf(retry.encoding), length);
    // On failure the text is null, not just empty, and length keeps the sentinel.
    if (!retry.expectedUtf8) {
        EXPECT_TRUE(text.isNull());
        EXPECT_EQ(length, untouched);
        return;
    }
    EXPECT_EQ(text, QString::fromUtf8(retry.expectedUtf8));
    // Checked separately because a null QString compares equal to an empty one, so the equality
    // above cannot tell them apart.
    EXPECT_FALSE(text.isNull());
    EXPECT_EQ(length, retry.expectedLength);
}

// 12 and 13 bytes long: the valid prefix "ab" is reached after dropping 10 bytes from the first,
// but would need 11 from the second.
const QByteArray invalidThenNine = QByteArray("ab\xFF") + QByteArray(9, 'c');
const QByteArray invalidThenTen = QByteArray("ab\xFF") + QByteArray(10, 'c');

// Traced: one whole attempt is made, then up to ten more, each one byte shorter, so
// invalidThenNine succeeds and invalidThenTen runs out. A one-byte input is never cut down to
// nothing, while a two-byte one is cut to its first byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeRetries,
    ::testing::Values(
        RetryCase{"WholeBytesDecode", QByteArray("abc"), StringEncoding::UTF8, "abc", 3},
        RetryCase{"NoBytesDecodeToEmptyText", QByteArray(), StringEncoding::UTF8, "", 0},
        RetryCase{"CutCharacterAtTheEndIsDropped", QByteArray("abc\xE6\x97"), StringEncoding::UTF8, "abc", 3},
        RetryCase{"CutEmojiIsDropped", QByteArray("a\xF0\x9F\x98"), StringEncoding::UTF8, "a", 1},
        RetryCase{"OddUtf16ByteIsDropped", QByteArray("a\0b", 3), StringEncoding::UTF16LE, "a", 2},
        RetryCase{"CutShiftJisCharacterIsDropped", QByteArray("a\x93"), StringEncoding::ShiftJIS, "a", 1},
        RetryCase{"NineBytesAfterAnInvalidByteAreDropped", invalidThenNine, StringEncoding::UTF8, "ab", 2},
        RetryCase{"TenRetriesAtMost", invalidThenTen, StringEncoding::UTF8, nullptr, 0},
        RetryCase{"InvalidByteEarlyFails", QByteArray("\xFF") + QByteArray(40, 'a'), StringEncoding::UTF8, nullptr,
                  0},
        RetryCase{"OneUndecodableByteIsNotRetried", QByteArray("\x80"), StringEncoding::ASCII, nullptr, 0},
        RetryCase{"TheLastByteLeftIsKept", QByteArray("a\x80"), StringEncoding::ASCII, "a", 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Decode, CanDecodeStringMakesOneAttempt)
{
    EXPECT_TRUE(StringDecode::canDecodeString(QByteArray("abc"), encodeObjOf(StringEncoding::UTF8)));
    EXPECT_TRUE(StringDecode::canDecodeString(QByteArray(), encodeObjOf(StringEncoding::ShiftJIS)));
    // Without retries, the cut character makes this fail, though getDecodedString would give "abc"
    // for the same bytes.
    EXPECT_FALSE(StringDecode::canDecodeString(QByteArray("abc\xE6\x97"), encodeObjOf(StringEncoding::UTF8)));
}

TEST(Decode, AnEncodingOutsideTheTableFails)
{
    // A number with no entry in the encoding table, paired with an arbitrary name.
    const EncodeObj unknown = EncodeObj::encoding(ns::StringEncoding::Number(99999), QStringLiteral("Unknown"));
    quint64 length = untouched;
    EXPECT_TRUE(StringDecode::getDecodedString(QByteArray("abc"), unknown, length).isNull());
    EXPECT_EQ(length, untouched);
    EXPECT_FALSE(StringDecode::canDecodeString(QByteArray("abc"), unknown));
    EXPECT_FALSE(StringDecode::encodedString(QStringLiteral("abc"), unknown).has_value());
}

class FileDecode : public EncodingFileTest {};

TEST_F(FileDecode, TellsHowManyTrailingBytesWereDropped)
{
    // Here the out-value counts dropped bytes: of 7 bytes read, "line\n" is kept and 2 are
    // dropped. getDecodedString's length counts the bytes kept instead.
    const QString path = write(QStringLiteral("cut.txt"), QByteArray("line\n\xE6\x97"));
    quint64 dropped = untouched;
    EXPECT_EQ(PickEncodingOperation::getTextWithEncode(encodeObjOf(StringEncoding::UTF8), path, &dropped),
              QStringLiteral("line\n"));
    EXPECT_EQ(dropped, 2u);
}

TEST_F(FileDecode, EmptyFileDecodesToEmptyText)
{
    // An empty file gives empty but not null text, so callers can tell it apart from a failure.
    const QString path = write(QStringLiteral("empty.txt"), QByteArray());
    const QString text = PickEncodingOperation::getTextWithEncode(encodeObjOf(StringEncoding::UTF16), path);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(text.isNull());
}

TEST_F(FileDecode, UnreadableOrUndecodableFileGivesNoText)
{
    EXPECT_TRUE(PickEncodingOperation::getTextWithEncode(encodeObjOf(StringEncoding::UTF8),
                                                         pathOf(QStringLiteral("missing.txt")))
                    .isNull());
    // The Latin-1 bytes sit at the start of this 24-byte file, too far from the end for trailing
    // drops to reach, so decoding fails and dropped keeps the sentinel.
    const QString path = write(QStringLiteral("latin1.txt"), QByteArray("\xE9t\xE9 ") + QByteArray(20, 'x'));
    quint64 dropped = untouched;
    EXPECT_TRUE(PickEncodingOperation::getTextWithEncode(encodeObjOf(StringEncoding::UTF8), path, &dropped).isNull());
    EXPECT_EQ(dropped, untouched);
}

// Traced: 5 bytes ending in a cut character fail at 5 and 4 bytes and pass at 3. The 5- and 4-byte
// files ending in a bad byte pass once it is dropped. The 3-byte file is not shortened, so it
// fails, as do a bad first byte and a missing file.
TEST_F(FileDecode, CanDecodeFileDropsTrailingBytesDownToFour)
{
    const EncodeObj utf8 = encodeObjOf(StringEncoding::UTF8);
    EXPECT_TRUE(StringDecode::canDecodeFile(write(QStringLiteral("a.txt"), QByteArray("abc\xE6\x97")), utf8));
    EXPECT_TRUE(StringDecode::canDecodeFile(write(QStringLiteral("b.txt"), QByteArray("abcd\xFF")), utf8));
    EXPECT_TRUE(StringDecode::canDecodeFile(write(QStringLiteral("c.txt"), QByteArray("abc\xFF")), utf8));
    EXPECT_FALSE(StringDecode::canDecodeFile(write(QStringLiteral("d.txt"), QByteArray("ab\xFF")), utf8));
    EXPECT_FALSE(StringDecode::canDecodeFile(write(QStringLiteral("e.txt"), QByteArray("\xFF" "abcdef")), utf8));
    EXPECT_FALSE(StringDecode::canDecodeFile(pathOf(QStringLiteral("missing.txt")), utf8));
}

TEST_F(FileDecode, GetFileEncodingLooksAtTheFirst1024Bytes)
{
    const QByteArray japanese = encoded(QString::fromUtf8("今日は天気がとても良いので、公園へ散歩に行きました。"),
                                        StringEncoding::ShiftJIS);
    const std::optional<EncodeObj> found =
        StringDecode::getFileEncoding(write(QStringLiteral("ja.txt"), japanese), PickEncodingOperation::detectionConfidence);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->encoding(), quint64(StringEncoding::ShiftJIS));
    // 3000 ASCII bytes, then one more byte far past offset 1024; only the first 1024 bytes are
    // looked at, so the answer is UTF-8.
    const std::optional<EncodeObj> ascii =
        StringDecode::getFileEncoding(write(QStringLiteral("ascii.txt"), QByteArray(3000, 'a') + "\xE9"), 0.7);
    ASSERT_TRUE(ascii.has_value());
    EXPECT_EQ(ascii->encoding(), quint64(StringEncoding::UTF8));
}

TEST_F(FileDecode, NoEncodingAnswersFailureEverywhere)
{
    // An empty optional stands for no encoding; every call below must fail without writing length,
    // the file or out.txt.
    const std::optional<EncodeObj> none;
    const QString path = write(QStringLiteral("file.txt"), QByteArray("old"));
    quint64 length = untouched;
    EXPECT_TRUE(PickEncodingOperation::getTextWithEncode(none, path).isNull());
    EXPECT_TRUE(StringDecode::getDecodedString(QByteArray("abc"), none, length).isNull());
    EXPECT_EQ(length, untouched);
    EXPECT_FALSE(StringDecode::canDecodeString(QByteArray("abc"), none));
    EXPECT_FALSE(StringDecode::encodedString(QStringLiteral("abc"), none).has_value());
    EXPECT_FALSE(StringDecode::canDecodeFile(path, none));
    EXPECT_FALSE(PickEncodingOperation::encodeText(QStringLiteral("new"), none, path));
    EXPECT_FALSE(StringDecode::exportSrcPath(path, none, pathOf(QStringLiteral("out.txt")), none));
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("out.txt"))));
}

} // namespace
