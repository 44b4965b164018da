/*
 * Registers with AppHooks a hooks object that builds AskForReview from the bundle's short version
 * and the standard preferences. It passes the count and alert calls on to
 * ORVARecommend4UpgradeReview.
 */
#include "services/AskForReviewHooks.h"

#include "app/hooks/AppHooks.h"
#include "platform/foundation/UserDefaults.h"
#include "services/AskForReview.h"
#include "services/BundleInfo.h"
#include "services/ORVARecommend4UpgradeReview.h"

void AskForReviewHooks::install()
{
    AppHooks::setReview(std::make_unique<AskForReviewHooks>());
}

void AskForReviewHooks::askForReview(QObject* askForReview)
{
    // An object of any other type is ignored without error.
    if (auto* prompt = qobject_cast<AskForReview*>(askForReview))
        prompt->askForReview();
}

std::unique_ptr<QObject> AskForReviewHooks::createAskForReview()
{
    return std::make_unique<AskForReview>(BundleInfo::shortVersionString(), ns::UserDefaults::standardUserDefaults());
}

void AskForReviewHooks::setReviewCount()
{
    ORVARecommend4UpgradeReview::setReviewCount();
}

void AskForReviewHooks::showReviewAlert()
{
    ORVARecommend4UpgradeReview::showReviewAlert();
}
