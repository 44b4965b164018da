/*
 * Gives the process a home before the cases run, then, as a gtest listener, puts a temporary home
 * of its own under the homes folder in place for each case and deletes it when the case ends.
 */
#include "support/FreshStatePerCase.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"

#include <QDir>

FreshStatePerCase::FreshStatePerCase(const QString& homes) : homes_(homes) {}

QString FreshStatePerCase::useProcessHome(const QString& home)
{
    qputenv("QUILMET_HOME", home.toUtf8());
    ns::Container::setHome(home);
    const QString caseHomes = home + QStringLiteral("/homes");
    QDir().mkpath(caseHomes);
    return caseHomes;
}

void FreshStatePerCase::OnTestStart(const ::testing::TestInfo&)
{
    ns::Scheduler::reset();
    home_ = std::make_unique<QTemporaryDir>(homes_ + QStringLiteral("/case-XXXXXX"));
    qputenv("QUILMET_HOME", home_->path().toUtf8());
    ns::Container::setHome(home_->path());
}

void FreshStatePerCase::OnTestEnd(const ::testing::TestInfo&)
{
    // Deletes the case's folder with its contents; QUILMET_HOME still names the removed path until
    // the next case starts.
    home_.reset();
}
