/*
 * Checks that a document picker presented from a window's root view controller reports to its
 * delegate only after it has appeared. A queued test answer gives a pick or a cancel with no
 * dialog, and with no answer a Qt file dialog asks for one existing file of the given types. The
 * fixture builds the window and presenter, and present() makes an Import-mode picker wired to the
 * Listener. TearDown clears leftover answers, drops the window, then drains main-thread work.
 */
#include "UiTestSupport.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/DocumentPickerTypes.h"
#include "platform/ui/DocumentPickerViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>

namespace {

using ui::DocumentPickerViewController;

// Keeps every URL handed to the delegate and counts cancels, so a test can tell a pick from a
// cancel.
struct Listener : ui::DocumentPickerDelegate {
    void didPickDocumentAtURL(DocumentPickerViewController&, const QUrl& url) override { picked.append(url); }
    void documentPickerWasCancelled(DocumentPickerViewController&) override { ++cancelled; }
    QList<QUrl> picked;
    int cancelled = 0;
};

const QStringList textTypes = {QStringLiteral("public.plain-text"), QStringLiteral("com.adobe.pdf")};

// A picker presented from a screen; it asks once it has appeared.
class DocumentPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = shownWindow();
        presenter = new ui::ViewController;
        window->setRootViewController(presenter);
    }

    void TearDown() override
    {
        // Test answers are static, so any left unused here would reach the next test.
        DocumentPickerViewController::clearTestAnswers();
        window.reset();
        ns::MainThread::drain();
    }

    DocumentPickerViewController* present()
    {
        auto* picker = new DocumentPickerViewController(textTypes, DocumentPickerViewController::Mode::Import);
        picker->setDelegate(&listener);
        presenter->presentViewController(picker, true);
        return picker;
    }

    static QFileDialog* shownDialog()
    {
        // Returns the first visible file dialog among the top-level widgets, or nullptr when none
        // is open.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    std::unique_ptr<ui::Window> window;
    ui::ViewController* presenter = nullptr;
    Listener listener;
};

TEST_F(DocumentPickerTest, ATestAnswerPicksWithoutADialogAndThePickerGoes)
{
    // Two answers are queued and each presentation takes the next one: the first picks this path,
    // and the second, nullopt, ends as a cancel.
    DocumentPickerViewController::setTestAnswer(QStringLiteral("/tmp/some notes.txt"));
    DocumentPickerViewController::setTestAnswer(std::nullopt);
    present();
    // One second lets the animated presentation finish so the picker appears; draining then runs
    // the queued delivery to the listener.
    ns::Scheduler::advance(1);
    ns::MainThread::drain();
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(listener.picked, QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/tmp/some notes.txt"))}));
    // A further second lets the picker go away before the check that nothing is still presented.
    ns::Scheduler::advance(1);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    present();
    ns::Scheduler::advance(1);
    ns::MainThread::drain();
    EXPECT_EQ(listener.cancelled, 1);
    EXPECT_EQ(listener.picked.size(), 1);
}

TEST_F(DocumentPickerTest, WithoutAnAnswerTheFileDialogAsksForADocumentOfTheTypes)
{
    present();
    // At a tenth of a second the picker has not appeared yet, so no dialog may be showing.
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(shownDialog(), nullptr) << "the dialog came before the picker appeared";
    ns::Scheduler::advance(1);
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontResolveSymlinks));
    EXPECT_EQ(dialog->nameFilters(), QStringList({ui::DocumentPickerTypes::nameFilter(textTypes)}));
    // Both types fold into one filter: plain text gives *.txt and *.text, and PDF gives *.pdf.
    EXPECT_EQ(dialog->nameFilters().first(), QStringLiteral("Documents (*.txt *.text *.pdf)"));
    // Rejecting the dialog reaches the delegate as a cancel once the main thread is drained.
    dialog->reject();
    ns::MainThread::drain();
    EXPECT_EQ(listener.cancelled, 1);
    EXPECT_TRUE(listener.picked.isEmpty());
}

} // namespace
