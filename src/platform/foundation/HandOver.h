#pragma once

#include <mutex>

namespace ns {

// Orders what one thread wrote into a work before it handed the work to another thread
// through a queue whose lock the thread sanitizer cannot see, since Qt's libraries are
// not built for it (a Qt thread pool's). The giver releases once the work is whole; the
// taker acquires before it reads the work. Any thread.
class HandOver {
public:
    void release();
    void acquire() const;

private:
    mutable std::mutex mutex_;
};

} // namespace ns
