/*
 * Checks UniformType's mapping from file names and extensions to MIME types. Only the text after
 * the last dot counts, letter case does not matter, and folders earlier in the path are ignored. A
 * name with no extension, an empty extension or an unknown one maps to application/octet-stream.
 */
#include "platform/foundation/UniformType.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using ns::UniformType;

struct TypeCase {
    const char* name;
    const char* mimeType;
};

class MimeTypesByName : public ::testing::TestWithParam<TypeCase> {};

TEST_P(MimeTypesByName, LastExtensionDecides)
{
    // "backup.tar.gz" gives application/gzip, so only "gz" decides, not "tar.gz".
    EXPECT_EQ(UniformType::preferredMimeTypeForFileName(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().mimeType));
}

INSTANTIATE_TEST_SUITE_P(Names, MimeTypesByName,
                         ::testing::Values(TypeCase{"notes.txt", "text/plain"}, TypeCase{"REPORT.PDF", "application/pdf"},
                                           TypeCase{"photo.JPG", "image/jpeg"}, TypeCase{"page.html", "text/html"},
                                           TypeCase{"letter.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
                                           TypeCase{"backup.tar.gz", "application/gzip"},
                                           TypeCase{"/a/b/song.mp3", "audio/mpeg"},
                                           TypeCase{"AppDelegate.m", "text/x-objcsrc"}, TypeCase{"VIEW.M", "text/x-objcsrc"},
                                           TypeCase{"main.c", "text/x-csrc"},
                                           TypeCase{"README", "application/octet-stream"},
                                           TypeCase{"trailing.", "application/octet-stream"},
                                           TypeCase{"thing.qqqq", "application/octet-stream"}));

TEST(UniformType, ExtensionWithOrWithoutItsDot)
{
    // The leading dot is optional, so "png" and ".png" agree; an empty QString falls back to
    // octet-stream, just as an unknown extension does.
    EXPECT_EQ(UniformType::preferredMimeTypeForExtension(QStringLiteral("png")), QStringLiteral("image/png"));
    EXPECT_EQ(UniformType::preferredMimeTypeForExtension(QStringLiteral(".png")), QStringLiteral("image/png"));
    EXPECT_EQ(UniformType::preferredMimeTypeForExtension(QString()), QStringLiteral("application/octet-stream"));
}

} // namespace
