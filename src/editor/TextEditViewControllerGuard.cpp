// The guard of the editor's unsaved text on every road but the quit that takes the
// editor away, and the editor following its file when the library moves it.

#include "editor/TextEditViewController.h"

#include "app/UnsavedTextNotice.h"
#include "kit/ORVAAlertView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

namespace {

// In the background nobody sees a question; an alert shown then waits for the user.
bool nobodyToAsk()
{
    return ui::Application::shared().applicationState() == ui::Application::State::Background;
}

} // namespace

void TextEditViewController::guardUnsavedText(std::function<void()> goOn, std::function<void()> stay,
                                              qint64 questionTag)
{
    if (!document_.isChanged()) {
        goOn();
        return;
    }
    if (nobodyToAsk() && !question_) {
        keepBeforeGoingOn(goOn, stay);
        return;
    }
    waitingRoads_.append(std::move(goOn));
    if (stay)
        stayingRoads_.append(std::move(stay));
    if (!question_)
        askModifiedQuestion(questionTag, false);
}

void TextEditViewController::letChangesGo()
{
    ns::NotificationCenter::defaultCenter().postNotificationName(unsaveNotification);
    document_.discardSideFile();
    resetSavePoints();
}

// The side file then holds what the editor would lose, and the next start names it; the
// editor counts as kept, so that nothing asks about it again on its way out.
void TextEditViewController::keepBeforeGoingOn(const std::function<void()>& goOn, const std::function<void()>& stay)
{
    const QString sideFile = writeAutosaveNow();
    if (sideFile.isEmpty()) {
        ORVAAlertView::showAlertViewWithTag(textNotKeptAlertTag, nullptr, QString(),
                                            ns::localized("UnsavedTextNotKept"), ns::localized("OK"));
        if (stay)
            stay();
        return;
    }
    UnsavedTextNotice::remember({sideFile});
    resetSavePoints();
    goOn();
}

void TextEditViewController::followMove(const QString& from, const QString& to,
                                        const QHash<QString, QString>& movedSideFiles)
{
    if (!document_.followMove(from, to, movedSideFiles))
        return;
    loadNewFile(document_.filePath());
    if (document_.isChanged())
        autoSaveText();
}
