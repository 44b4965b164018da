#include "platform/foundation/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <thread>

namespace {

// The application's start named the zone, so that the zone is read once: local times
// made on a worker and on the main thread at once only read it (which the thread
// sanitizer's run checks), and both threads see the same zone.
TEST(LocalTimeZone, LocalTimesAreMadeOnAWorkerAndTheMainThreadAtOnce)
{
    EXPECT_FALSE(qgetenv("TZ").isNull());
    const QDateTime instant = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    int workerOffset = 0;
    std::thread worker([&] {
        for (int time = 0; time < 200; ++time)
            workerOffset = instant.toLocalTime().offsetFromUtc();
    });
    int mainOffset = 0;
    for (int time = 0; time < 200; ++time)
        mainOffset = instant.toLocalTime().offsetFromUtc();
    worker.join();
    EXPECT_EQ(workerOffset, mainOffset);
}

} // namespace
