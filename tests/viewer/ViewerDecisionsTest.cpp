// What the viewer makes of a file by its name and of a failed load, table by table.
#include "platform/foundation/StringEncoding.h"
#include "viewer/CUITextViewHighlighting.h"
#include "viewer/FileContentsViewController_New.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using Kind = FileContentsViewController_New::ContentKind;

// One file path and the content kind its extension must give.
struct KindCase {
    const char* path;
    Kind kind;
};

class ViewerKindTest : public ::testing::TestWithParam<KindCase> {};

// The cases show the extension is matched regardless of case: "Main.M" is Text and "photo.JPG" is
// Photo, while a name with no dot, and types such as xml, fall to Document.
TEST_P(ViewerKindTest, TheUpperCasedExtensionDecidesTheKind)
{
    EXPECT_EQ(GetParam().kind, FileContentsViewController_New::contentKindForPath(QString::fromUtf8(GetParam().path)))
        << GetParam().path;
}

// Every path sits in the same folder so only the file name varies.
INSTANTIATE_TEST_SUITE_P(Names, ViewerKindTest,
                         ::testing::Values(KindCase{"/d/a.txt", Kind::Text}, KindCase{"/d/Main.M", Kind::Text},
                                           KindCase{"/d/x.Properties", Kind::Text}, KindCase{"/d/run.sh", Kind::Text},
                                           KindCase{"/d/conf.yaml", Kind::Text}, KindCase{"/d/page.html", Kind::Document},
                                           KindCase{"/d/paper.pdf", Kind::Document},
                                           KindCase{"/d/letter.docx", Kind::Document},
                                           KindCase{"/d/data.xml", Kind::Document}, KindCase{"/d/noextension", Kind::Document},
                                           KindCase{"/d/photo.JPG", Kind::Photo}, KindCase{"/d/shot.heic", Kind::Photo},
                                           KindCase{"/d/anim.gif", Kind::Photo}));

// A path and the highlighting constant editFileTypeForPath must return for it.
struct SyntaxCase {
    const char* path;
    qint32 type;
};

class ViewerSyntaxTypeTest : public ::testing::TestWithParam<SyntaxCase> {};

// Unlike the kind test, case matters here: "Main.m" is Objective-C but "Main.M" gets no colouring,
// and likewise ".JAVA" and ".C".
TEST_P(ViewerSyntaxTypeTest, TheLastDotPartInExactCaseDecidesTheColouring)
{
    EXPECT_EQ(GetParam().type, FileContentsViewController_New::editFileTypeForPath(QString::fromUtf8(GetParam().path)))
        << GetParam().path;
}

// Worked example: "/d/archive.tar.c" splits into "/d/archive", "tar" and "c", and the last part
// "c" gives C. "/d/v1.c/README" splits into "/d/v1" and "c/README", whose last part matches
// nothing. Both ".java" and ".jav" give Java, while ".cpp" gets no colouring.
INSTANTIATE_TEST_SUITE_P(
    Paths, ViewerSyntaxTypeTest,
    ::testing::Values(SyntaxCase{"/d/Main.m", CUITextViewHighlighting::ObjectiveC},
                      SyntaxCase{"/d/Main.M", CUITextViewHighlighting::NoSyntax},
                      SyntaxCase{"/d/App.java", CUITextViewHighlighting::Java},
                      SyntaxCase{"/d/App.JAVA", CUITextViewHighlighting::NoSyntax},
                      SyntaxCase{"/d/old.jav", CUITextViewHighlighting::Java},
                      SyntaxCase{"/d/list.h", CUITextViewHighlighting::CHeader},
                      SyntaxCase{"/d/list.c", CUITextViewHighlighting::C},
                      SyntaxCase{"/d/list.C", CUITextViewHighlighting::NoSyntax},
                      SyntaxCase{"/d/page.htm", CUITextViewHighlighting::Html},
                      SyntaxCase{"/d/list.cpp", CUITextViewHighlighting::NoSyntax},
                      SyntaxCase{"/d/archive.tar.c", CUITextViewHighlighting::C},
                      // The path is split at every dot: a dotted folder decides for a file without one.
                      SyntaxCase{"/d/v1.c/README", CUITextViewHighlighting::NoSyntax},
                      SyntaxCase{"/d.m/README", CUITextViewHighlighting::NoSyntax}));

// The two webview flags and the error count fed to loadFailureAnswerFor, and the answer expected
// back.
struct FailureCase {
    bool isNotWebviewFile;
    bool isWebviewFile;
    qint64 errorCount;
    FileContentsViewController_New::LoadFailureAnswer answer;
};

class ViewerLoadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ViewerLoadFailureTest, AFailedLoadIsAnsweredOnce)
{
    const FailureCase& failure = GetParam();
    EXPECT_EQ(failure.answer,
              FileContentsViewController_New::loadFailureAnswerFor(failure.isNotWebviewFile, failure.isWebviewFile,
                                                                   failure.errorCount));
}

// Read together, the rows expect any file flagged as not a webview file to be ignored, and a
// webview file only to be remembered, whatever its count. With neither flag, a count of 0 offers
// options and a count of 1 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, ViewerLoadFailureTest,
    ::testing::Values(FailureCase{false, false, 0, FileContentsViewController_New::LoadFailureAnswer::OfferOptions},
                      FailureCase{false, true, 0, FileContentsViewController_New::LoadFailureAnswer::RememberOnly},
                      FailureCase{false, true, 2, FileContentsViewController_New::LoadFailureAnswer::RememberOnly},
                      FailureCase{false, false, 1, FileContentsViewController_New::LoadFailureAnswer::Ignore},
                      FailureCase{true, false, 0, FileContentsViewController_New::LoadFailureAnswer::Ignore},
                      FailureCase{true, true, 0, FileContentsViewController_New::LoadFailureAnswer::Ignore}));

// The name labels the generated test; text is nullopt when the bytes must not be read as text.
struct PlainTextCase {
    const char* name;
    QByteArray bytes;
    std::optional<QString> text;
};

class ViewerPlainTextTest : public ::testing::TestWithParam<PlainTextCase> {};

TEST_P(ViewerPlainTextTest, ReadsUtf8ThenUtf16)
{
    // The folder and the file in it are removed when folder goes out of scope at the end of the
    // test.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are written raw, so plainTextOfFile sees exactly the case's bytes.
    file.write(GetParam().bytes);
    file.close();
    EXPECT_EQ(GetParam().text, FileContentsViewController_New::plainTextOfFile(path));
}

// In order, the cases expect UTF-8 with its CRLF kept, UTF-16 with and without a mark, the latter
// read as little-endian, bytes that are neither to give nullopt, and an empty file to give an
// empty string rather than nullopt.
INSTANTIATE_TEST_SUITE_P(
    Files, ViewerPlainTextTest,
    ::testing::Values(PlainTextCase{"Utf8", QByteArray("caf\xc3\xa9\r\nline"), QStringLiteral("café\r\nline")},
                      PlainTextCase{"Utf16WithMark", QByteArray::fromHex("fffe6800e9000a00"), QStringLiteral("hé\n")},
                      PlainTextCase{"Utf16WithoutMarkIsLittleEndian", QByteArray::fromHex("4b04ff00"),
                                    QStringLiteral("ыÿ")},
                      PlainTextCase{"Neither", QByteArray::fromHex("504b0304d8"), std::nullopt},
                      PlainTextCase{"Empty", QByteArray(), QString(QLatin1String(""))}),
    [](const ::testing::TestParamInfo<PlainTextCase>& info) { return std::string(info.param.name); });

// A path that cannot be opened gives nullopt, the same answer as unreadable bytes.
TEST(ViewerPlainTextTest, AMissingFileHasNoText)
{
    EXPECT_EQ(std::nullopt, FileContentsViewController_New::plainTextOfFile(QStringLiteral("/nonexistent/file.txt")));
}

// The two flags passed to toolBarLayoutFor and the titles, in order, that its layout's items must
// carry.
struct LayoutCase {
    bool isPhoto;
    bool isTextFile;
    QStringList titles;
};

class ViewerToolBarLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Titles are compared as an ordered list with exact spelling and case, so reordering or renaming
// an item fails the test.
TEST_P(ViewerToolBarLayoutTest, EachKindHasItsItems)
{
    QStringList titles;
    for (const FileContentsViewController_New::ToolBarEntry& item : FileContentsViewController_New::toolBarItemsFor(
             FileContentsViewController_New::toolBarLayoutFor(GetParam().isPhoto, GetParam().isTextFile)))
        titles.append(QString::fromLatin1(item.title));
    EXPECT_EQ(GetParam().titles, titles);
}

// The photo layout wins whatever isTextFile says; only non-photo text files get Encodings, between
// the open and share items.
INSTANTIATE_TEST_SUITE_P(Layouts, ViewerToolBarLayoutTest,
                         ::testing::Values(LayoutCase{true, false, {"Open In", "previous", "Next", "Share"}},
                                           LayoutCase{true, true, {"Open In", "previous", "Next", "Share"}},
                                           LayoutCase{false, true, {"Open in", "Encodings", "Share", "Print"}},
                                           LayoutCase{false, false, {"Open in", "Share", "Print"}}));

} // namespace
