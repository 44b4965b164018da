// Names in the library are bytes and need not be UTF-8: Qt's calls that take a path as
// text reach a look-alike instead. This check reads the sources and finds any such call
// outside the few files whose paths are never a library's.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace {

// Each file allowed, and why its paths are never of the library.
const QMap<QString, const char*> allowed = {
    {QStringLiteral("platform/foundation/Bundle.cpp"), "the compiled-in resources"},
    {QStringLiteral("platform/foundation/Log.cpp"), "the name of a source file"},
    {QStringLiteral("platform/foundation/UniformType.cpp"), "the text of a name, for its type"},
    {QStringLiteral("platform/ui/DocumentPickerViewController.cpp"), "the user's own folders in the file dialog"},
    {QStringLiteral("platform/ui/DocumentInteraction.cpp"), "the title of a URL"},
    {QStringLiteral("platform/ui/DocumentPreviewController.cpp"), "the title of a URL"},
    {QStringLiteral("platform/ui/LocalTextBrowser.cpp"), "pictures that a page names in its text"},
    {QStringLiteral("platform/ui/PageWebView.cpp"), "the compiled-in pages"},
    {QStringLiteral("platform/ui/PhotoAlbum.cpp"), "the text of a name, for the picture's base name"},
    {QStringLiteral("services/DocumentShow.cpp"), "whether a URL names a compiled-in resource"},
    {QStringLiteral("kit/ORVAThemeBarView.cpp"), "pictures in Library/Caches"},
    {QStringLiteral("app/MainViewController.cpp"), "a picture the user chose in the file dialog"},
};

const QRegularExpression pathCall(QStringLiteral(
    R"(QFile::(remove|exists|rename|copy|link|encodeName|decodeName|setPermissions|resize)\(|\bQFileInfo\b|\bQDir\b|)"
    R"(\bQSaveFile\b|\bQTemporary(Dir|File)\b|\bQDirIterator\b|\bmkpath\(|\bQFile\s+\w+\()"));

TEST(LibraryPathCalls, GoThroughTheByteKeepingPathForm)
{
    const QString sources = QStringLiteral(QUILMET_TEST_SOURCE_DIR "/../../src/");
    QStringList found;
    QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(sources.size());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        if (allowed.contains(relative))
            continue;
        int lineNumber = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            ++lineNumber;
            const QString text = QString::fromUtf8(line).trimmed();
            if (text.startsWith(QLatin1String("//")) || text.startsWith(QLatin1String("#include")))
                continue;
            if (pathCall.match(text).hasMatch())
                found.append(QStringLiteral("%1:%2: %3").arg(relative).arg(lineNumber).arg(text));
        }
    }
    EXPECT_GT(read, 100) << "the sources were found";
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
