/*
 * Tests DirectoryElement, the record for one listed file or folder. It covers the defaults and the
 * identity (name plus path) used for equality and hashing. It also covers the lookup of sort keys
 * by name, a thumbnail set and read from two threads, and the diagnostic lines logProperty writes
 * to standard output. Elements are shared through DirectoryElementPtr and built here by the
 * element helper.
 */
#include "app/DirectoryElement.h"
#include "platform/foundation/Container.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryFile>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// Sets only name and path, leaving every other field at its default.
DirectoryElementPtr element(const QString& name, const QString& path)
{
    auto e = std::make_shared<DirectoryElement>();
    e->name = name;
    e->path = path;
    return e;
}

// Some texts start empty and others null, and later tests rely on that difference, which isNull
// tells apart.
TEST(DirectoryElement, StartsAsAnUnselectedFileWithEmptyTexts)
{
    const DirectoryElement fresh;
    EXPECT_FALSE(fresh.selected);
    EXPECT_EQ(fresh.elementType, DirectoryElement::File);
    EXPECT_EQ(fresh.fileSize, 0u);
    EXPECT_EQ(fresh.numChilds, 0);
    EXPECT_FALSE(fresh.fileExtension.isNull());
    EXPECT_TRUE(fresh.fileExtension.isEmpty());
    EXPECT_FALSE(fresh.upperName.isNull());
    EXPECT_TRUE(fresh.upperName.isEmpty());
    EXPECT_TRUE(fresh.name.isNull());
    EXPECT_TRUE(fresh.upperfileExtension.isNull());
    EXPECT_FALSE(fresh.date.isValid());
    EXPECT_TRUE(fresh.imageLogo().isNull());
}

struct EqualityCase {
    const char* label;
    const char* name1;
    const char* path1;
    const char* name2;
    const char* path2;
    bool equal;
};

class DirectoryElementEquality : public ::testing::TestWithParam<EqualityCase> {};

// A null pointer in a table row stands for a null QString, so rows can tell nil from empty text.
QString textOrNil(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// All three comparisons, in both directions, must agree, and equal elements must hash alike so
// they behave consistently in QSet and QHash.
TEST_P(DirectoryElementEquality, NeedsTheSameNameAndPath)
{
    const EqualityCase& c = GetParam();
    const DirectoryElementPtr a = element(textOrNil(c.name1), textOrNil(c.path1));
    const DirectoryElementPtr b = element(textOrNil(c.name2), textOrNil(c.path2));
    // Everything else may differ.
    b->selected = true;
    b->fileSize = 99;
    b->date = QDateTime::currentDateTime();
    b->elementType = DirectoryElement::Folder;
    EXPECT_EQ(a->isEqual(*b), c.equal) << c.label;
    EXPECT_EQ(b->isEqualTo(*a), c.equal) << c.label;
    EXPECT_EQ(*a == *b, c.equal) << c.label;
    if (c.equal) {
        EXPECT_EQ(qHash(*a), qHash(*b)) << c.label;
    }
}

// Names compare case-sensitively. A null name makes two elements unequal even with the same path,
// and a null path differs from an empty one.
INSTANTIATE_TEST_SUITE_P(
    Table, DirectoryElementEquality,
    ::testing::Values(EqualityCase{"same", "a.txt", "/d/a.txt", "a.txt", "/d/a.txt", true},
                      EqualityCase{"other folder", "a.txt", "/d/a.txt", "a.txt", "/e/a.txt", false},
                      EqualityCase{"other name", "a.txt", "/d/a.txt", "A.txt", "/d/a.txt", false},
                      EqualityCase{"empty texts", "", "", "", "", true},
                      EqualityCase{"nil name", nullptr, "/d/a.txt", nullptr, "/d/a.txt", false},
                      EqualityCase{"nil against empty", "a.txt", "", "a.txt", nullptr, false}));

// Since operator== follows isEqual, a nameless element is not equal to anything in a set,
// including itself.
TEST(DirectoryElement, AnElementWithoutANameEqualsNothingNotEvenItself)
{
    const DirectoryElementPtr nameless = element(QString(), QStringLiteral("/d/x"));
    EXPECT_FALSE(nameless->isEqual(*nameless));
}

// The two hashes are added, so the same name with another path gives a different hash.
TEST(DirectoryElement, HashIsTheSumOfNameAndPathHashes)
{
    const DirectoryElementPtr e = element(QStringLiteral("a.txt"), QStringLiteral("/d/a.txt"));
    EXPECT_EQ(e->hash(), qHash(QStringLiteral("a.txt")) + qHash(QStringLiteral("/d/a.txt")));
    QSet<size_t> hashes{e->hash(), element(QStringLiteral("a.txt"), QStringLiteral("/e/a.txt"))->hash()};
    EXPECT_EQ(hashes.size(), 2);
}

// valueForKey takes the exact property names, case included, and returns an invalid QVariant for
// any other key.
TEST(DirectoryElement, SortKeysAreReadByName)
{
    DirectoryElement e;
    e.date = QDateTime::fromSecsSinceEpoch(1000);
    e.fileSize = 1234;
    e.upperName = QStringLiteral("NOTES.TXT");
    e.upperfileExtension = QStringLiteral("TXT");
    EXPECT_EQ(e.valueForKey(QStringLiteral("date")).toDateTime(), e.date);
    EXPECT_EQ(e.valueForKey(QStringLiteral("fileSize")).toULongLong(), 1234u);
    EXPECT_EQ(e.valueForKey(QStringLiteral("upperName")).toString(), QStringLiteral("NOTES.TXT"));
    EXPECT_EQ(e.valueForKey(QStringLiteral("upperfileExtension")).toString(), QStringLiteral("TXT"));
    // Numbers and dates compare as such, not as text.
    EXPECT_EQ(e.valueForKey(QStringLiteral("fileSize")).typeId(), QMetaType::ULongLong);
    EXPECT_EQ(e.valueForKey(QStringLiteral("date")).typeId(), QMetaType::QDateTime);
    EXPECT_FALSE(e.valueForKey(QStringLiteral("size")).isValid());
    EXPECT_FALSE(e.valueForKey(QStringLiteral("Date")).isValid());
}

// Every image is square, between 1×1 and 7×7, so any image the reader gets must have equal sides.
// After 300 sets the last image is 300 % 7 + 1 = 7 pixels wide.
TEST(DirectoryElement, ThumbnailIsSafeToSetWhileAnotherThreadReadsIt)
{
    DirectoryElement e;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= 300; ++i) {
            QImage image(i % 7 + 1, i % 7 + 1, QImage::Format_ARGB32);
            image.fill(QColor(i % 256, 0, 0));
            e.setImageLogo(image);
        }
        done = true;
    });
    while (!done) {
        const QImage seen = e.imageLogo();
        if (!seen.isNull()) {
            ASSERT_EQ(seen.width(), seen.height());
        }
    }
    writer.join();
    EXPECT_EQ(e.imageLogo().width(), 300 % 7 + 1);
}

// Captures what the diagnostic lines write to standard output.
QString capturedStandardOutput(const std::function<void()>& action)
{
    // The capture file goes in the app's temporary folder and is removed when capture is
    // destroyed.
    QTemporaryFile capture(ns::Container::temporaryPath() + QStringLiteral("/stdoutXXXXXX"));
    // If no file can be opened the result is empty, and the line-count check in the caller then
    // fails.
    if (!capture.open())
        return {};
    // Flushing first keeps output already buffered from landing in the capture.
    std::fflush(stdout);
    // The original descriptor is kept so it can be put back once the action has run.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(capture.handle(), STDOUT_FILENO);
    action();
    // Flushing again before restoring sends the action's buffered output to the file rather than
    // the console.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The redirected writes moved the shared file offset, so the read must seek back to the start
    // first.
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

// Each line carries a source-location prefix ending in ">: " followed by the field text. Unset
// dates and special path print (null), an empty extension prints nothing after the colon, and
// Folder prints as 1.
TEST(DirectoryElement, LogPropertyWritesEightDiagnosticLines)
{
    DirectoryElement e;
    e.name = QStringLiteral("a.txt");
    e.path = QStringLiteral("/d/a.txt");
    e.numChilds = 3;
    e.elementType = DirectoryElement::Folder;
    const QStringList lines = capturedStandardOutput([&] { e.logProperty(); }).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    const QStringList endings = {"name :a.txt", "path: /d/a.txt", "numchilds:3", "date:(null)", "modification:(null)",
                                 "fileExtension:", "elemenType:1", "specialPath:(null)"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(lines[i].contains(QStringLiteral("<DirectoryElement.cpp:(")));
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(">: ") + endings[i])) << lines[i].toStdString();
    }
}

} // namespace
