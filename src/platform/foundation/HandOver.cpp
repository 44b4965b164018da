#include "platform/foundation/HandOver.h"

namespace ns {

// A lock taken after another thread let go of it sees what that thread wrote before,
// and the sanitizer knows the standard mutex.
void HandOver::release()
{
    const std::lock_guard lock(mutex_);
}

void HandOver::acquire() const
{
    const std::lock_guard lock(mutex_);
}

} // namespace ns
