/*
 * Pins the two texts CommonFunction builds for a file-list row. stringForFileDetails shows a
 * folder's child count or a file's size, and fnFileTypeGetIcon maps a file name to an icon name.
 * Each is checked by one parameterised test body over a table.
 */
#include "app/CommonFunction.h"

#include <gtest/gtest.h>

namespace {

struct DetailCase {
    qint64 type;
    quint64 size;
    qint64 children;
    const char* text;
};

class RowDetails : public ::testing::TestWithParam<DetailCase> {};

// Folder rows are read through numChilds, where 1 item is the only singular form; file rows are
// read through fileSize.
TEST_P(RowDetails, ShowTheItemCountOrTheSize)
{
    const DetailCase& c = GetParam();
    DirectoryElement element;
    element.elementType = c.type;
    element.fileSize = c.size;
    element.numChilds = c.children;
    EXPECT_EQ(CommonFunction::stringForFileDetails(element), QString::fromUtf8(c.text));
}

constexpr qint64 F = DirectoryElement::File;
constexpr qint64 D = DirectoryElement::Folder;

// A size moves to the next unit only once it exceeds 1024 of the smaller one, so 1024 stays Bytes
// and 1048576 stays 1024 KB. KB is a whole number cut down, so 1025 gives 1 KB. MB and GB keep two
// decimals, also cut rather than rounded: 2097151 bytes is 1.999999 MB and shows 1.99. The last
// row is the largest quint64, 2^64 − 1, just below 2^34 GB.
INSTANTIATE_TEST_SUITE_P(
    Table, RowDetails,
    ::testing::Values(DetailCase{D, 0, 0, "0 items"}, DetailCase{D, 0, 1, "1 item"}, DetailCase{D, 0, 2, "2 items"},
                      DetailCase{D, 0, 10000, "10000 items"}, DetailCase{F, 0, 0, "0 Bytes"},
                      DetailCase{F, 1024, 0, "1024 Bytes"}, DetailCase{F, 1025, 0, "1 KB"},
                      DetailCase{F, 1048576, 0, "1024 KB"}, DetailCase{F, 1048577, 0, "1.00 MB"},
                      DetailCase{F, 1048576 + 10486, 0, "1.01 MB"}, DetailCase{F, 1572864, 0, "1.50 MB"},
                      DetailCase{F, 2097151, 0, "1.99 MB"}, DetailCase{F, 1073741824, 0, "1024.00 MB"},
                      DetailCase{F, 1073741825, 0, "1.00 GB"}, DetailCase{F, 1342177280, 0, "1.25 GB"},
                      DetailCase{F, 18446744073709551615ull, 0, "17179869183.99 GB"}));

struct IconCase {
    const char* name;
    const char* icon;
};

class RowIcons : public ::testing::TestWithParam<IconCase> {};

// Only the text after the last dot decides, case-insensitively. So a.b.GIF is pic, and a leading
// dot still marks an extension, so .zip gives zip.
TEST_P(RowIcons, FollowTheLastDotSeparatedPart)
{
    EXPECT_EQ(CommonFunction::fnFileTypeGetIcon(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().icon))
        << GetParam().name;
}

// Several extensions share one icon, such as docx with doc, htm with html, rmvb with rm, and mpv,
// flv and vob with video. A name with no extension, one ending in a dot, or an extension absent
// from the map gives unsupported.
INSTANTIATE_TEST_SUITE_P(
    Table, RowIcons,
    ::testing::Values(
        IconCase{"a.c", "c"}, IconCase{"a.H", "h"}, IconCase{"a.m", "m"}, IconCase{"Main.JAV", "java"},
        IconCase{"Main.java", "java"}, IconCase{"s.css", "css"}, IconCase{"r.docx", "doc"}, IconCase{"r.doc", "doc"},
        IconCase{"p.htm", "html"}, IconCase{"p.HTML", "html"}, IconCase{"p.pdf", "pdf"}, IconCase{"s.pptx", "ppt"},
        IconCase{"n.txt", "txt"}, IconCase{"data.xml", "xls"}, IconCase{"d.xlsx", "xls"}, IconCase{"a.zip", "zip"},
        IconCase{".zip", "zip"}, IconCase{"a.zipx", "zipx"}, IconCase{"a.rar", "rar"}, IconCase{"v.MPV", "video"},
        IconCase{"v.mp4", "mp4"}, IconCase{"s.mp3", "mp3"}, IconCase{"v.3gp", "3gp"}, IconCase{"v.flv", "video"},
        IconCase{"v.vob", "video"}, IconCase{"a.b.GIF", "pic"}, IconCase{"i.tif", "pic"}, IconCase{"d.pages", "pages"},
        IconCase{"d.key", "keynote"}, IconCase{"d.numbers", "numbers"}, IconCase{"a.7z", "7z"},
        IconCase{"v.avi", "avi"}, IconCase{"v.divx", "divx"}, IconCase{"v.m4v", "m4v"}, IconCase{"v.mkv", "mkv"},
        IconCase{"v.mpg", "mpg"}, IconCase{"v.rmvb", "rm"}, IconCase{"v.rm", "rm"}, IconCase{"v.wmv", "wmv"},
        IconCase{"p.jpeg", "pic"}, IconCase{"v.mov", "mov"}, IconCase{"p.png", "pic"}, IconCase{"s.js", "js"},
        IconCase{"s.cpp", "cpp"}, IconCase{"t.csv", "csv"}, IconCase{"s.mm", "mm"}, IconCase{"notes.yaml", "code"},
        IconCase{"a.plist", "code"}, IconCase{"a.properties", "code"}, IconCase{"README", "unsupported"},
        IconCase{"photo.heic", "unsupported"}, IconCase{"p.tiff", "unsupported"}, IconCase{"s.wav", "unsupported"},
        IconCase{"r.rtf", "unsupported"}, IconCase{"v.mpeg", "unsupported"}, IconCase{"name.", "unsupported"},
        IconCase{"", "unsupported"}));

} // namespace
