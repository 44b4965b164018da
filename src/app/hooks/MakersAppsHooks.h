#pragma once

// The maker's other apps: their page, which the stand-in never shows, and the launcher
// that starts one of them by its app type. The stand-in has no launcher: every launch
// fails, and the tablet's right-hand menu says the app is not there.
class MakersAppsHooks {
public:
    virtual ~MakersAppsHooks() = default;

    // Removes the page when it shows.
    virtual void removeORVAOrvaneAppsView() {}
    // Launches the app of the type (0 to 9) through its URL schemes; NO when none of
    // them can be opened.
    virtual bool openORVAApps(int /*appType*/) { return false; }
};
