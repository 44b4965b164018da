#include "platform/foundation/HandOver.h"

namespace ns {

void HandOver::release()
{
    count_.fetch_add(1, std::memory_order_release);
}

// The count's every change is a release, so one acquire pairs with all hand-overs so far.
void HandOver::acquire() const
{
    count_.load(std::memory_order_acquire);
}

} // namespace ns
