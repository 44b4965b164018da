/*
 * Checks that text-appearance choices stored under four user-defaults keys reach a file opened on
 * a tablet screen. The test compares the font and colour of the first character, and the picture
 * in the theme view, with what each case expects. Each parameter holds the stored texts and the
 * font and colour they must turn into. TearDown clears those keys afterwards so one case's choices
 * do not carry into later tests.
 */
#include "ViewerTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "viewer/CUITextViewHighlighting.h"
#include "viewer/FileContentsViewController_New.h"

namespace {

// The appearance as the editor's panel stores it, every value a text, over the first
// start's defaults.
struct StoredAppearance {
    const char* font;
    const char* size;
    const char* colour;
    const char* picture;
    // Built when the suite is instantiated, before any defaults are written.
    QFont expectedFont;
    QColor expectedColour;
};

class ViewerAppearanceTest : public ViewerScreenTest, public ::testing::WithParamInterface<StoredAppearance> {
protected:
    void TearDown() override
    {
        // These keys must match those written in the test; the base TearDown runs only after the
        // defaults are cleared.
        for (const char* key : {"editTextFont", "editTextSize", "editTextColor", "editTextTheme"})
            ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(key));
        ViewerScreenTest::TearDown();
    }
};

TEST_P(ViewerAppearanceTest, TheTextShowsThePanelsChoices)
{
    const StoredAppearance& stored = GetParam();
    start(ui::DeviceProfile::tablet());
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    // The defaults are written after start but before openFile, so the view opened below is the
    // one that must reflect them.
    defaults.setObject(QString::fromUtf8(stored.font), QStringLiteral("editTextFont"));
    defaults.setObject(QString::fromUtf8(stored.size), QStringLiteral("editTextSize"));
    defaults.setObject(QString::fromUtf8(stored.colour), QStringLiteral("editTextColor"));
    defaults.setObject(QString::fromUtf8(stored.picture), QStringLiteral("editTextTheme"));
    FileContentsViewController_New* shown = openFile(QStringLiteral("notes.txt"), "dressed words\n");
    const ui::AttributedString text = shown->fileTextView()->attributedText();
    EXPECT_EQ(text.attributesAt(0).font, stored.expectedFont);
    EXPECT_EQ(text.attributesAt(0).foregroundColor, stored.expectedColour);
    ASSERT_TRUE(shown->textThemeView());
    const ui::Image picture = ui::Image::named(QString::fromUtf8(stored.picture));
    // Guards against a vacuous pass, since a missing picture could make the comparison below one
    // of two null images.
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(shown->textThemeView()->image(), picture);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, ViewerAppearanceTest,
    ::testing::Values(
        StoredAppearance{"IOS System", "30", "purple", "textEditTheme-linen.jpg", ui::FontRegistry::systemFont(30),
                         QColor::fromRgbF(0.5f, 0, 0.5f)},
        StoredAppearance{"TimesNewRomanPS-BoldItalicMT", "9", "brown", "icon_f_settingsbg",
                         ui::FontRegistry::fontWithName(QStringLiteral("TimesNewRomanPS-BoldItalicMT"), 9).value(),
                         QColor::fromRgbF(0.6f, 0.4f, 0.2f)},
        StoredAppearance{"SimSun", "50", "darkGray", "bg_facebook_PostToWall.jpg",
                         ui::FontRegistry::fontWithName(QStringLiteral("SimSun"), 50).value(),
                         QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3)}));

} // namespace
