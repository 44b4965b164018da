#pragma once

#include <functional>

class QThreadPool;

namespace ns {

// Work started on a Qt thread pool, handed over so that the thread sanitizer sees what
// the starting thread wrote into it before it runs (HandOver).
class PoolWork {
public:
    static void start(QThreadPool& pool, std::function<void()> work, int priority = 0);
};

} // namespace ns
