#pragma once

// The page of the maker's other apps; the stand-in never shows it.
class MakersAppsHooks {
public:
    virtual ~MakersAppsHooks() = default;

    // Removes the page when it shows.
    virtual void removeORVAOrvaneAppsView() {}
};
