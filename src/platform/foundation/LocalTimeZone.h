#pragma once

namespace ns {

// The zone of local times. Qt asks glibc for it at every local time it makes (tzset),
// on whatever thread makes one: the log's time stamps, file dates read on workers. While
// TZ is unset glibc reads the zone afresh at each call and rewrites its state, under a
// lock of its own that the thread sanitizer cannot see. Named once in TZ, the same zone
// is read once and every later call only compares the name.
class LocalTimeZone {
public:
    LocalTimeZone() = delete;

    // On the main thread as the application is built, before any worker exists. A TZ
    // the user set, even an empty one, is kept.
    static void settle();

    // What glibc reads when TZ is unset.
    static constexpr const char* systemDefault = ":/etc/localtime";
};

} // namespace ns
