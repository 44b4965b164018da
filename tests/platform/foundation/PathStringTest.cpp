#include "platform/foundation/PathString.h"

#include <gtest/gtest.h>

namespace {

using ns::PathString;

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
    EXPECT_FALSE(PathString::pathExtension(path).isNull());
    EXPECT_EQ(PathString::deletingPathExtension(path), QString::fromUtf8(c.withoutExtension));
    EXPECT_EQ(PathString::lastPathComponent(path), QString::fromUtf8(c.lastComponent));
}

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

INSTANTIATE_TEST_SUITE_P(Table, AppendPathCases,
                         ::testing::Values(AppendCase{"/a", "b", "/a/b"}, AppendCase{"/a/", "b", "/a/b"},
                                           AppendCase{"/a", "/b/", "/a/b"}, AppendCase{"/a", "", "/a"},
                                           AppendCase{"/a/", "", "/a"}, AppendCase{"", "b", "b"},
                                           AppendCase{"/", "b", "/b"}, AppendCase{"/a", "b/c", "/a/b/c"}));

} // namespace
