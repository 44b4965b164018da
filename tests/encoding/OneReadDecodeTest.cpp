#include "EncodingTestSupport.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/StringDecode.h"
#include "encoding/TextSizeLimit.h"

#include <sys/stat.h>

namespace {

using ns::StringEncoding;

// A detector that names one encoding and, while it looks, puts other bytes in the file:
// a decode that read the file again would give those instead.
class RewritingDetector : public CharsetDetector {
public:
    RewritingDetector(QString path, QByteArray replacement, QString answer)
        : path_(std::move(path)), replacement_(std::move(replacement)), answer_(std::move(answer))
    {
    }

    Guess detect(const QByteArray&) const override
    {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(replacement_);
        ++calls;
        return {answer_, 1.0f};
    }

    mutable int calls = 0;

private:
    QString path_;
    QByteArray replacement_;
    QString answer_;
};

QByteArray repeatedPast(const QByteArray& piece, qsizetype length)
{
    QByteArray bytes;
    while (bytes.size() <= length)
        bytes += piece;
    return bytes;
}

struct ChangingFileCase {
    const char* label;
    QByteArray bytes;
    const char* detectorAnswer;
    StringEncoding::Number encoding;
};

std::ostream& operator<<(std::ostream& out, const ChangingFileCase& changing)
{
    return out << changing.label;
}

class DetectAndDecodeOfChangingFile : public EncodingFileTest,
                                      public ::testing::WithParamInterface<ChangingFileCase> {};

// The file changes as soon as its encoding is being detected: the text is the one of
// the bytes read first, and so are the bytes a save starts from.
TEST_P(DetectAndDecodeOfChangingFile, GivesTheBytesOfOneRead)
{
    const ChangingFileCase& changing = GetParam();
    const QString path = write(QStringLiteral("changing.txt"), changing.bytes);
    const RewritingDetector detector(path, QByteArray(2048, '\xFF'), QString::fromLatin1(changing.detectorAnswer));

    const std::optional<DecodedFile> file = PickEncodingOperation::detectAndDecodeFile(path, detector);

    ASSERT_GE(detector.calls, 1);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->encoding.has_value());
    EXPECT_EQ(file->encoding->encoding(), quint64(changing.encoding));
    EXPECT_EQ(file->loadedBytes, changing.bytes);
    EXPECT_EQ(file->text, StringEncoding::decode(changing.bytes, changing.encoding).value_or(QString()));
    EXPECT_TRUE(file->droppedTail.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectAndDecodeOfChangingFile,
    ::testing::Values(
        ChangingFileCase{"latin1", QByteArray("Caf\xE9 cr\xE8me, d\xE9j\xE0 vu\n"), "ISO-8859-1", StringEncoding::ISO8859_1},
        // Shifted 7-bit text past the sample is checked on the whole file: the same bytes.
        ChangingFileCase{"shiftedPastTheSample",
                         repeatedPast(encoded(QString::fromUtf8("今日は良い天気です。\n"), StringEncoding::ISO2022JP),
                                      StringDecode::detectionSampleLength),
                         "ISO-2022-JP", StringEncoding::ISO2022JP}),
    [](const ::testing::TestParamInfo<ChangingFileCase>& info) { return std::string(info.param.label); });

class DetectAndDecodeRefusal : public EncodingFileTest {};

// What is no regular file, or holds more than the text size limit, is not read at all.
TEST_F(DetectAndDecodeRefusal, ReadsOnlyRegularFilesWithinTheLimit)
{
    const QString target = write(QStringLiteral("target.txt"), QByteArray("text"));
    ASSERT_TRUE(QFile::link(target, pathOf(QStringLiteral("link.txt"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir(pathOf(QString())).mkdir(QStringLiteral("folder.txt")));
    QFile large(pathOf(QStringLiteral("large.txt")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(TextSizeLimit::maximumTextBytes + 1));
    large.close();

    for (const char* name : {"link.txt", "pipe.txt", "folder.txt", "large.txt", "missing.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PickEncodingOperation::detectAndDecodeFile(pathOf(QString::fromLatin1(name))).has_value());
    }
    const std::optional<DecodedFile> plain = PickEncodingOperation::detectAndDecodeFile(target);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->text, QStringLiteral("text"));
}

} // namespace
