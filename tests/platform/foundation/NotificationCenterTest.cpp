/*
 * Exercises NotificationCenter as a synchronous publish and subscribe hub. Observers register
 * under an identity pointer with a name (null for every name), an optional sender filter and a
 * callback. Each post runs the matching callbacks at once, on the posting thread, in order of
 * registration. The tests pin down several behaviours: removal by identity, whole or for one name;
 * changes to the observer list made from inside a callback; nested posts; forgetting destroyed
 * QObject observers; concurrent registration; and the single process-wide default centre.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace {

using ns::Notification;
using ns::NotificationCenter;

const QString kName = QStringLiteral("NotificationName_rename_ok");
const QString kOther = QStringLiteral("NotificationForMoveFile");

// A private centre per test, so that no test sees another's observers.
class NotificationCenterTest : public ::testing::Test {
protected:
    // A fresh centre in each fixture instance; the tokens below serve only as distinct addresses
    // that identify observers, and their values are never read.
    NotificationCenter center;
    QStringList heard;
    int tokens[4] = {};

    // Builds a callback that records "who:name" in heard, so one list comparison checks both which
    // observers ran and in what order.
    NotificationCenter::Callback note(const QString& who)
    {
        return [this, who](const Notification& n) { heard.append(who + ":" + n.name()); };
    }
};

TEST_F(NotificationCenterTest, DeliversInOrderOfRegistrationWithThePayload)
{
    QObject sender;
    QVariantMap received;
    QObject* receivedObject = nullptr;
    // tokens[1] records into received and receivedObject instead of heard, and tokens[3] listens
    // for another name, so heard must hold only first then third: delivery follows registration
    // order and skips other names.
    center.addObserver(&tokens[0], kName, nullptr, note("first"));
    center.addObserver(&tokens[1], kName, nullptr, [&](const Notification& n) {
        received = n.userInfo();
        receivedObject = n.object();
    });
    center.addObserver(&tokens[2], kName, nullptr, note("third"));
    center.addObserver(&tokens[3], kOther, nullptr, note("other name"));

    center.postNotificationName(kName, &sender, {{"text", "notes.txt"}});

    EXPECT_EQ(heard, QStringList({"first:" + kName, "third:" + kName}));
    EXPECT_EQ(received.value("text").toString(), "notes.txt");
    EXPECT_EQ(receivedObject, &sender);
}

TEST_F(NotificationCenterTest, ANullNameObservesEveryName)
{
    // A null QString as the name registers for every notification, so one observer hears both
    // posts, in posting order.
    center.addObserver(&tokens[0], QString(), nullptr, note("all"));
    center.postNotificationName(kName);
    center.postNotificationName(kOther);
    EXPECT_EQ(heard, QStringList({"all:" + kName, "all:" + kOther}));
}

// One row of the object-filter table: filter and posted index objects[] in the test, where 0 means
// no object.
struct ObjectFilterCase {
    const char* label;
    int filter;  // 0 nil, 1 object A, 2 object B
    int posted;  // 0 nil, 1 object A, 2 object B
    bool delivered;
};

class NotificationObjectFilter : public ::testing::TestWithParam<ObjectFilterCase> {};

TEST_P(NotificationObjectFilter, AnObserverOfAnObjectHearsOnlyAboutThatObject)
{
    const ObjectFilterCase& c = GetParam();
    QObject a;
    QObject b;
    QObject* const objects[] = {nullptr, &a, &b};
    NotificationCenter center;
    int token = 0;
    bool delivered = false;
    // The filter is the third argument; a null filter accepts any sender, while a non-null one
    // rejects other objects and also a post with no object, as the last two rows expect.
    center.addObserver(&token, kName, objects[c.filter], [&](const Notification&) { delivered = true; });

    center.postNotificationName(kName, objects[c.posted]);

    EXPECT_EQ(delivered, c.delivered) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Filters, NotificationObjectFilter,
                         ::testing::Values(ObjectFilterCase{"any object, posted nil", 0, 0, true},
                                           ObjectFilterCase{"any object, posted A", 0, 1, true},
                                           ObjectFilterCase{"A, posted A", 1, 1, true},
                                           ObjectFilterCase{"A, posted B", 1, 2, false},
                                           ObjectFilterCase{"A, posted nil", 1, 0, false}));

TEST_F(NotificationCenterTest, RemovesAnObserverEntirelyOrForOneName)
{
    center.addObserver(&tokens[0], kName, nullptr, note("a"));
    center.addObserver(&tokens[0], kOther, nullptr, note("a"));
    center.addObserver(&tokens[1], kName, nullptr, note("b"));
    center.addObserver(&tokens[1], kOther, nullptr, note("b"));

    // Removing without a name drops tokens[0] for both names; removing with kName drops only that
    // registration of tokens[1], so after both posts the one line left is b hearing kOther.
    center.removeObserver(&tokens[0]);
    center.removeObserver(&tokens[1], kName);
    center.postNotificationName(kName);
    center.postNotificationName(kOther);

    EXPECT_EQ(heard, QStringList({"b:" + kOther}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringDeliveryHearsNoMore)
{
    // During the first post this callback removes itself and the not-yet-called tokens[1];
    // tokens[1] must be skipped even in the post under way, while tokens[2] still runs, and the
    // second post reaches only third: first, third, third.
    center.addObserver(&tokens[0], kName, nullptr, [&](const Notification& n) {
        note("first")(n);
        center.removeObserver(&tokens[0]);
        center.removeObserver(&tokens[1]);
    });
    center.addObserver(&tokens[1], kName, nullptr, note("removed by first"));
    center.addObserver(&tokens[2], kName, nullptr, note("third"));

    center.postNotificationName(kName);
    center.postNotificationName(kName);

    EXPECT_EQ(heard, QStringList({"first:" + kName, "third:" + kName, "third:" + kName}));
}

TEST_F(NotificationCenterTest, AnObserverAddedDuringDeliveryWaitsForTheNextPost)
{
    // The observer added here must not run in the post that is delivering, so the first post
    // records nothing and only the second reaches the new observer.
    center.addObserver(&tokens[0], kName, nullptr, [&](const Notification&) {
        center.removeObserver(&tokens[0]);
        center.addObserver(&tokens[1], kName, nullptr, note("added"));
    });

    center.postNotificationName(kName);
    EXPECT_TRUE(heard.isEmpty());
    center.postNotificationName(kName);
    EXPECT_EQ(heard, QStringList({"added:" + kName}));
}

TEST_F(NotificationCenterTest, ANotificationPostedDuringDeliveryIsDeliveredAtOnce)
{
    // The nested post runs to completion inside this callback: b, which observes every name, hears
    // kOther before the outer delivery reaches it with kName.
    center.addObserver(&tokens[0], kName, nullptr, [&](const Notification& n) {
        note("a")(n);
        center.postNotificationName(kOther);
    });
    center.addObserver(&tokens[1], QString(), nullptr, note("b"));

    center.postNotificationName(kName);

    EXPECT_EQ(heard, QStringList({"a:" + kName, "b:" + kOther, "b:" + kName}));
}

TEST_F(NotificationCenterTest, AQObjectObserverIsForgottenOnceDestroyed)
{
    auto observer = std::make_unique<QObject>();
    int calls = 0;
    // The QObject itself is the identity here; once it is destroyed the centre no longer calls its
    // callback, so only the first post counts.
    center.addObserver(observer.get(), kName, nullptr, [&](const Notification&) { ++calls; });
    center.postNotificationName(kName);
    observer.reset();
    center.postNotificationName(kName);
    EXPECT_EQ(calls, 1);
}

// A class whose QObject base is not its first base: its address as a QObject differs
// from its address as a whole, and removal must still find it.
struct Delegate {
    virtual ~Delegate() = default;
};
// Delegate has a virtual destructor and comes first, so the QObject part of Screen sits at an
// offset from the Screen pointer passed to both addObserver and removeObserver.
struct Screen : Delegate, QObject {};

TEST_F(NotificationCenterTest, AQObjectObserverIsRemovedByTheSamePointer)
{
    Screen screen;
    int calls = 0;
    center.addObserver(&screen, kName, nullptr, [&](const Notification&) { ++calls; });
    center.removeObserver(&screen, kName);
    center.postNotificationName(kName);
    EXPECT_EQ(calls, 0);
}

TEST_F(NotificationCenterTest, DeliversOnThePostingThread)
{
    std::thread::id deliveredOn;
    // The callback runs inside postNotificationName, so it records the id of the poster thread
    // rather than the test's own thread.
    center.addObserver(&tokens[0], kName, nullptr, [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
    std::thread poster([&] { center.postNotificationName(kName); });
    const std::thread::id posterId = poster.get_id();
    poster.join();
    EXPECT_EQ(deliveredOn, posterId);
}

TEST_F(NotificationCenterTest, RegistersFromManyThreadsWhilePosting)
{
    constexpr int threads = 4;
    constexpr int perThread = 200;
    std::vector<std::unique_ptr<int[]>> observers;
    for (int t = 0; t < threads; ++t)
        observers.push_back(std::make_unique<int[]>(perThread));
    std::atomic<int> calls{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Each worker adds 200 observers and at once removes every odd-indexed one, leaving 100
        // per thread; meanwhile the main thread posts kOther, which none of them observes, so
        // posting overlaps the changes to the list.
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                center.addObserver(&observers[t][i], kName, nullptr, [&](const Notification&) { ++calls; });
                if (i % 2)
                    center.removeObserver(&observers[t][i]);
            }
        });
    }
    for (int i = 0; i < 50; ++i)
        center.postNotificationName(kOther);
    for (std::thread& worker : workers)
        worker.join();

    center.postNotificationName(kName);
    // Only the kName post after the joins counts: 4 threads times 100 survivors gives 400 calls,
    // which is threads * perThread / 2.
    EXPECT_EQ(calls.load(), threads * perThread / 2);
}

// One centre for the whole process: what is posted on it from anywhere, any thread
// included, reaches an observer that registered on it elsewhere.
TEST(DefaultNotificationCenter, IsOneSharedCentre)
{
    int observer = 0;
    int heard = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("shared.centre"), nullptr,
                                                    [&heard](const Notification&) { ++heard; });
    // One post from another thread and one from this thread reach the observer; the post on the
    // separate centre does not, hence 2.
    std::thread([] { NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("shared.centre")); }).join();
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("shared.centre"));
    NotificationCenter other;
    other.postNotificationName(QStringLiteral("shared.centre"));
    // Removed before the test ends, because the default centre outlives this scope and the
    // callback holds a reference to the local heard.
    NotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_EQ(heard, 2) << "a centre of one's own is another centre";
}

} // namespace
