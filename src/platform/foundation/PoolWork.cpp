#include "platform/foundation/PoolWork.h"

#include "platform/foundation/HandOver.h"

#include <QThreadPool>

#include <memory>

namespace ns {

namespace {

HandOver& poolHandOver()
{
    static HandOver handOver;
    return handOver;
}

} // namespace

// The pool is given only a pointer, which the pool's own copy carries; the work itself
// is read after the acquire.
void PoolWork::start(QThreadPool& pool, std::function<void()> work, int priority)
{
    auto* handedOver = new std::function<void()>(std::move(work));
    poolHandOver().release();
    pool.start([handedOver] {
        poolHandOver().acquire();
        const std::unique_ptr<std::function<void()>> owned(handedOver);
        (*owned)();
    }, priority);
}

} // namespace ns
