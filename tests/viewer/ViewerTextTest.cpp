// Text files opened as the file list opens them: decoded in their encoding, coloured by
// language, over the background picture, on both devices.
#include "ViewerTestSupport.h"

#include "KnownTexts.h"

#include "platform/foundation/StringEncoding.h"
#include "viewer/CUITextViewHighlighting.h"

namespace {

struct EncodedFile {
    const char* name;
    const char* utf8;
    quint64 encoding;
};

class ViewerEncodedTextTest : public ViewerScreenTest,
                              public ::testing::WithParamInterface<std::tuple<bool, EncodedFile>> {};

TEST_P(ViewerEncodedTextTest, ShowsTheTextDecodedInItsEncoding)
{
    const auto& [phone, file] = GetParam();
    start(phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    const QString text = QString::fromUtf8(file.utf8);
    const QByteArray bytes = ns::StringEncoding::encode(text, file.encoding).value();
    FileContentsViewController_New* shown = openFile(QString::fromLatin1(file.name), bytes);
    ASSERT_TRUE(shown->fileTextView());
    ASSERT_TRUE(shown->encoding());
    EXPECT_EQ(file.encoding, shown->encoding()->encoding());
    EXPECT_EQ(text, shown->fileTextView()->text());
    EXPECT_EQ(text, shown->fileText());
    EXPECT_EQ(nullptr, presented()) << "no picker for a detected encoding";
    EXPECT_EQ(nullptr, shown->view()->viewWithTag(FileContentsViewController_New::firstTextLoadOverlayTag));
    grab(QStringLiteral("%1-%2").arg(phone ? "phone" : "tablet", QString::fromLatin1(file.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ViewerEncodedTextTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(EncodedFile{"utf8.txt", KnownTexts::greek, ns::StringEncoding::UTF8},
                                         EncodedFile{"shift_jis.txt", KnownTexts::japanese, ns::StringEncoding::ShiftJIS},
                                         EncodedFile{"windows-1251.txt", KnownTexts::russian,
                                                     ns::StringEncoding::Windows1251},
                                         EncodedFile{"utf16.txt", KnownTexts::korean, ns::StringEncoding::UTF16})),
    [](const ::testing::TestParamInfo<std::tuple<bool, EncodedFile>>& info) {
        QString name = QString::fromLatin1(std::get<1>(info.param).name);
        name.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
        return (std::get<0>(info.param) ? "Phone_" : "Tablet_") + name.toStdString();
    });

} // namespace
