// The editor's offer of the text an earlier editor of its file kept in a side file (at
// a quit, in a crash, or on a road that closed it without asking): the file's own text
// shows first, the side file is read on a thread of its own, then the question comes.
#include "editor/TextEditViewController.h"

#include "app/UnsavedTextNotice.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"

namespace {

using ns::localized;

// Button indexes of the offer: the cancel button leaves the side file alone.
constexpr qint64 notNowIndex = 0;
constexpr qint64 takeBackIndex = 1;
constexpr qint64 discardIndex = 2;

} // namespace

void TextEditViewController::lookForKeptText()
{
    if (keptTextState_ != KeptText::NotLooked)
        return;
    keptTextState_ = KeptText::None;
    const QString sideFile = document_.keptSideFile();
    if (sideFile.isEmpty())
        return;
    // Another editor still open on the file keeps writing it.
    for (TextEditViewController* editor : openEditors()) {
        if (editor != this && editor->document().ownsSideFile() && editor->document().sideFilePath() == sideFile)
            return;
    }
    keptSideFile_ = sideFile;
    keptTextState_ = KeptText::Reading;
    const QPointer<TextEditViewController> self(this);
    document_.readKeptText(sideFile, [self](const std::optional<DecodedFile>& kept) {
        if (self)
            self->offerKeptText(kept);
    });
}

// Nothing beyond the file's own text is nothing to ask about.
void TextEditViewController::offerKeptText(const std::optional<DecodedFile>& kept)
{
    if (!kept) {
        tellKeptTextUnreadable(keptSideFile_);
        return;
    }
    if (kept->text == originalTextContent()) {
        document_.adoptSideFile(keptSideFile_);
        endKeptTextOffer(false);
        return;
    }
    askAboutKeptText(keptSideFile_, kept->text);
}

void TextEditViewController::askAboutKeptText(const QString& sideFile, const QString& keptText)
{
    keptTextState_ = KeptText::Asking;
    keptText_ = keptText;
    const QString message = ns::StringFormat::with(localized("KeptText_Message"),
                                                   ns::PathString::displayName(ns::PathString::lastPathComponent(filePath())),
                                                   UnsavedTextNotice::shownPlace(sideFile));
    auto* alert = new ui::AlertView(localized("KeptText_Title"), message, this, localized("KeptText_NotNow"),
                                    {localized("KeptText_TakeBack"), localized("KeptText_Discard")});
    alert->setTag(keptTextAlertTag);
    // Taking the text back writes over nothing: Return takes it, never the discard.
    alert->setDefaultButtonIndex(1);
    alert->show();
}

void TextEditViewController::tellKeptTextUnreadable(const QString& sideFile)
{
    if (!ns::RegularFile::isRegular(sideFile)) {
        endKeptTextOffer(false);
        return;
    }
    const QString message = ns::StringFormat::with(localized("KeptText_Unreadable"),
                                                   ns::PathString::displayName(ns::PathString::lastPathComponent(filePath())),
                                                   UnsavedTextNotice::shownPlace(sideFile));
    auto* alert = new ui::AlertView(localized("KeptText_Title"), message, nullptr, localized("OK"));
    alert->setTag(keptTextUnreadableAlertTag);
    alert->show();
    endKeptTextOffer(true);
}

void TextEditViewController::answerKeptText(qint64 buttonIndex)
{
    if (keptTextState_ != KeptText::Asking)
        return;
    if (buttonIndex == takeBackIndex) {
        takeKeptText();
        endKeptTextOffer(false);
    } else if (buttonIndex == discardIndex) {
        document_.discardKeptText(keptSideFile_);
        endKeptTextOffer(false);
    } else {
        endKeptTextOffer(true);
    }
}

void TextEditViewController::takeKeptText()
{
    showText(keptText_);
    document_.takeKeptText(keptSideFile_, currentSavePoint());
    refreshButtonStatus();
    growContentHeight();
}

// The autosave held back while the question showed writes now; a text taken back starts
// it as any change does.
void TextEditViewController::endKeptTextOffer(bool keptFileStays)
{
    keptTextState_ = keptFileStays ? KeptText::LeftAlone : KeptText::None;
    keptText_.clear();
    if (!keptFileStays)
        keptSideFile_.clear();
    if (autoSaveStart_)
        autoSaveText();
    else if (document_.isChanged())
        autoSaveTimerStart();
}

bool TextEditViewController::isKeptTextUnanswered() const
{
    return keptTextState_ == KeptText::Reading || keptTextState_ == KeptText::Asking;
}

QString TextEditViewController::unansweredKeptSideFile() const
{
    const bool open = isKeptTextUnanswered() || keptTextState_ == KeptText::LeftAlone;
    return open && ns::RegularFile::isRegular(keptSideFile_) ? keptSideFile_ : QString();
}
