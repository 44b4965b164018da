#pragma once

#include <thread>

namespace ui {

// Reads the system's font configuration (its XML files and font caches) on a thread of
// its own while the application starts, so that the first text the window measures does
// not wait for it. Made before the application object; the thread is joined when this
// goes.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() = default;
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::jthread thread_;
};

} // namespace ui
