#pragma once

// The screens of every later subsystem, registered with the core as the app starts.
class ScreenHooks {
public:
    // Before start-up.
    static void installAll();
};
