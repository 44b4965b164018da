/*
 * Checks PathString's path helpers against tables of inputs and expected outputs: extension
 * handling, joining, dropping the last component, and conversion between raw file system bytes and
 * QString. The byte conversion must round-trip exactly and give a display form that passes
 * isQtSafe. Hidden characters in names are shown escaped, so two different names cannot look the
 * same on screen unnoticed.
 */
#include "platform/foundation/PathString.h"

#include <gtest/gtest.h>

namespace {

using ns::PathString;

// One row: a path, and what pathExtension, deletingPathExtension and lastPathComponent must return
// for it.
struct ExtensionCase {
    const char* path;
    const char* extension;
    const char* withoutExtension;
    const char* lastComponent;
};

class PathExtensionCases : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(PathExtensionCases, ActOnTheLastComponentOnly)
{
    const ExtensionCase& c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(PathString::pathExtension(path), QString::fromUtf8(c.extension));
    // The extension is an empty but non-null string even when there is none, the empty path
    // included.
    EXPECT_FALSE(PathString::pathExtension(path).isNull());
    EXPECT_EQ(PathString::deletingPathExtension(path), QString::fromUtf8(c.withoutExtension));
    EXPECT_EQ(PathString::lastPathComponent(path), QString::fromUtf8(c.lastComponent));
}

// Only the last component's final dot counts: archive.tar.gz gives gz, and folder.d/notes gives
// none. A leading dot names no extension. A trailing dot is an empty extension that deleting still
// removes. A trailing slash is ignored and dropped, and / is its own last component.
INSTANTIATE_TEST_SUITE_P(
    Table, PathExtensionCases,
    ::testing::Values(ExtensionCase{"a.txt", "txt", "a", "a.txt"},
                      ExtensionCase{"/d/archive.tar.gz", "gz", "/d/archive.tar", "archive.tar.gz"},
                      ExtensionCase{"notes", "", "notes", "notes"},
                      ExtensionCase{".profile", "", ".profile", ".profile"},
                      ExtensionCase{"/d/.profile", "", "/d/.profile", ".profile"},
                      ExtensionCase{"/d/.profile.bak", "bak", "/d/.profile", ".profile.bak"},
                      ExtensionCase{"/folder.d/notes", "", "/folder.d/notes", "notes"},
                      ExtensionCase{"name.", "", "name", "name."},
                      ExtensionCase{"/d/pics.zip/", "zip", "/d/pics", "pics.zip"},
                      ExtensionCase{"/", "", "/", "/"},
                      ExtensionCase{"", "", "", ""}));

struct AppendCase {
    const char* path;
    const char* component;
    const char* expected;
};

class AppendPathCases : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendPathCases, JoinWithOneSlash)
{
    const AppendCase& c = GetParam();
    EXPECT_EQ(PathString::appendingPathComponent(QString::fromUtf8(c.path), QString::fromUtf8(c.component)),
              QString::fromUtf8(c.expected));
}

// Exactly one slash joins the parts. A trailing slash on the path and slashes around the component
// collapse. An empty component returns the path without its trailing slash, an empty path returns
// the component alone, and / joins as /b.
INSTANTIATE_TEST_SUITE_P(Table, AppendPathCases,
                         ::testing::Values(AppendCase{"/a", "b", "/a/b"}, AppendCase{"/a/", "b", "/a/b"},
                                           AppendCase{"/a", "/b/", "/a/b"}, AppendCase{"/a", "", "/a"},
                                           AppendCase{"/a/", "", "/a"}, AppendCase{"", "b", "b"},
                                           AppendCase{"/", "b", "/b"}, AppendCase{"/a", "b/c", "/a/b/c"}));

struct RemoveLastCase {
    const char* path;
    const char* expected;
};

class RemoveLastComponentCases : public ::testing::TestWithParam<RemoveLastCase> {};

TEST_P(RemoveLastComponentCases, KeepTheFolder)
{
    EXPECT_EQ(PathString::deletingLastPathComponent(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().expected));
}

// Dropping the last component ignores a trailing slash; it leaves / for a top-level path and an
// empty string for a bare name or an empty path.
INSTANTIATE_TEST_SUITE_P(Table, RemoveLastComponentCases,
                         ::testing::Values(RemoveLastCase{"/a/b", "/a"}, RemoveLastCase{"/a/b/", "/a"},
                                           RemoveLastCase{"/a", "/"}, RemoveLastCase{"a", ""},
                                           RemoveLastCase{"a/b", "a"}, RemoveLastCase{"", ""}));

class FileSystemNames : public ::testing::TestWithParam<const char*> {};

// Every byte string comes back exactly, and the shown form holds no kept byte.
TEST_P(FileSystemNames, ComeBackByteForByte)
{
    // The parameter is a C string, so each case ends at its first zero byte and the empty case
    // gives an empty array.
    const QByteArray bytes(GetParam());
    const QString kept = PathString::fromFileSystemPath(bytes);
    EXPECT_EQ(PathString::fileSystemPath(kept), bytes);
    EXPECT_TRUE(PathString::isQtSafe(PathString::displayName(kept)));
    // isQtSafe on the kept form holds exactly when the bytes survive a UTF-8 decode and re-encode
    // unchanged.
    EXPECT_EQ(PathString::isQtSafe(kept), QString::fromUtf8(bytes).toUtf8() == bytes);
    // The last component of the kept form must equal converting only the bytes after the last
    // slash; with no slash lastIndexOf gives -1, so mid(0) takes the whole array.
    EXPECT_EQ(PathString::lastPathComponent(kept), PathString::fromFileSystemPath(bytes.mid(bytes.lastIndexOf('/') + 1)));
}

// The rows mix names that do and do not decode as UTF-8, and include the empty name and a name
// with no slash at all.
INSTANTIATE_TEST_SUITE_P(Table, FileSystemNames,
                         ::testing::Values("/lib/plain.txt", "/lib/caf\xc3\xa9.txt", "/lib/bad\xff.txt",
                                           "/lib/bad\xef\xbf\xbd.txt", "/lib/cut\xc3", "/lib/\xed\xa0\x80surrogate",
                                           "/lib/\xc0\xafoverlong", "/\xfe\xff/\xe6\x97\xa5\xe6\x9c\xac.txt",
                                           "\xf4\x90\x80\x80 above", "",
                                           // A character whose second half lies in the range of kept bytes.
                                           "/lib/\xf0\x9f\x92\xbb laptop", "/lib/\xf0\x9f\x92\xbb\xbb"));

// A name on disk that holds characters that hide themselves shows them, so that it
// cannot pass for another name.
TEST(FileSystemNames, CharactersThatHideThemselvesShow)
{
    const struct {
        QString onDisk;
        QString shown;
    } cases[] = {
        {QStringLiteral("/lib/bidi\u202Etxt.exe"), QStringLiteral("/lib/bidi<U+202E>txt.exe")},
        {QStringLiteral("next\u0085line \u2067x\u2069"), QStringLiteral("next<U+0085>line <U+2067>x<U+2069>")},
        {QStringLiteral("a\u200Bb\uFEFF"), QStringLiteral("a<U+200B>b<U+FEFF>")},
        {QStringLiteral("line\nfeed\x1B[2J"), QStringLiteral("line<U+000A>feed<U+001B>[2J")},
        {PathString::fromFileSystemPath("bad\xff\xe2\x80\xae.txt"), QStringLiteral("bad\uFFFD<U+202E>.txt")},
        {QStringLiteral("\U0001F469\u200D\U0001F4BB caf\u00E9"), QStringLiteral("\U0001F469\u200D\U0001F4BB caf\u00E9")},
    };
    // Each case compares the whole shown string: format and control characters, newline and escape
    // included, become <U+XXXX> text, and an undecodable byte shows as U+FFFD. The last case shows
    // that a joiner inside an emoji sequence and an accented letter stay as they are.
    for (const auto& each : cases)
        EXPECT_EQ(PathString::displayName(each.onDisk), each.shown) << each.onDisk.toStdString();
}

TEST(FileSystemNames, TwoNamesThatShowAlikeStayApart)
{
    // The invalid byte and the valid U+FFFD sequence give different kept strings, so the paths
    // stay apart even though displayName renders both with U+FFFD; only the invalid one fails
    // isQtSafe.
    const QString invalid = PathString::fromFileSystemPath("/lib/bad\xff.txt");
    const QString lookalike = PathString::fromFileSystemPath("/lib/bad\xef\xbf\xbd.txt");
    EXPECT_NE(invalid, lookalike);
    EXPECT_EQ(PathString::displayName(invalid), PathString::displayName(lookalike));
    EXPECT_EQ(PathString::displayName(invalid), QStringLiteral("/lib/bad\uFFFD.txt"));
    EXPECT_FALSE(PathString::isQtSafe(invalid));
    EXPECT_TRUE(PathString::isQtSafe(lookalike));
}

} // namespace
