#pragma once

namespace ns {

// The outside analytics service's SDK. Nothing leaves this machine: configuring it
// sets a flag and writes a diagnostic line. Main thread only.
class Analytics {
public:
    static void configure();
    static bool isConfigured();

private:
    static bool& configured();
};

} // namespace ns
