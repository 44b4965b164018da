/*
 * Drives the editor's back button on a freshly opened "notes.txt" and checks where navigation
 * ends, whether the modified-content alert appears, how many unsave notifications are posted and
 * how the review counters move. Leaving opens the file in SetUp, UnsaveLog counts posts for the
 * whole fixture, and pressBack runs back, then drains the main thread and settles so each check
 * sees the finished result.
 */
#include "EditorTestSupport.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"

namespace {

using ns::StringEncoding;

// Counts "Notification_unsave_4_txt".
class UnsaveLog {
public:
    UnsaveLog()
    {
        // The observer is keyed by this object's address, and the lambda captures this, so the
        // destructor must remove exactly this registration before the object goes away.
        ns::NotificationCenter::defaultCenter().addObserver(static_cast<const void*>(this),
                                                            TextEditViewController::unsaveNotification, nullptr,
                                                            [this](const ns::Notification&) { ++posts; });
    }
    ~UnsaveLog() { ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this)); }

    int posts = 0;
};

class Leaving : public EditorTest {
protected:
    // As a member it is built before SetUp runs, so it is already listening when the file opens
    // and typing starts.
    UnsaveLog unsave;

    void SetUp() override
    {
        EditorTest::SetUp();
        open(writeFile(QStringLiteral("notes.txt"), QByteArray("text")), encodeObjOf(StringEncoding::UTF8));
    }

    void pressBack()
    {
        editor()->back(nullptr);
        // Draining the main thread and settling lets whatever back scheduled run before the test
        // reads the navigation stack or looks for an alert.
        ns::MainThread::drain();
        settle();
    }

    bool editorShows() const { return navigation()->topViewController() == editor(); }
};

TEST_F(Leaving, AnUnchangedEditorGoesStraightBackToTheListPastTheViewer)
{
    QPointer<TextEditViewController> editor(this->editor());
    pressBack();
    EXPECT_EQ(showingAlert(localized("AlertViewModifiedContentKey")), nullptr);
    EXPECT_EQ(navigation()->topViewController(), list());
    EXPECT_EQ(unsave.posts, 0);
    EXPECT_EQ(calls().reviewCounts, 1) << "the opening was counted";
    EXPECT_EQ(calls().reviewActions, 1) << "a closed editor runs the review pacing when it goes";
}

TEST_F(Leaving, AChangedEditorAsksAndNoKeepsIt)
{
    type(QStringLiteral("a"));
    // Answer 0 on the modified-content alert is No: the editor stays on top and keeps its two save
    // points, the opening and the typed "a".
    ui::AlertView::setTestAnswer(TextEditViewController::modifiedAlertTag, 0);
    pressBack();
    EXPECT_TRUE(editorShows());
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
    EXPECT_EQ(unsave.posts, 0);
}

TEST_F(Leaving, YesPostsTheDiscardAndReturnsToTheList)
{
    type(QStringLiteral("a"));
    ui::AlertView::setTestAnswer(TextEditViewController::modifiedAlertTag, 1);
    pressBack();
    EXPECT_EQ(unsave.posts, 1);
    EXPECT_EQ(navigation()->topViewController(), list());
    EXPECT_EQ(calls().reviewActions, 0) << "only an editor left unchanged counts as closed";
}

TEST_F(Leaving, AfterASaveNothingIsAsked)
{
    type(QStringLiteral("a"));
    // Saving makes the typed change no longer unsaved, so back pops to the list without a
    // question.
    tapToolBarItem(TextEditViewController::saveItemTag);
    pressBack();
    EXPECT_EQ(showingAlert(localized("AlertViewModifiedContentKey")), nullptr);
    EXPECT_EQ(navigation()->topViewController(), list());
}

} // namespace
