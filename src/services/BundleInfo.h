#pragma once

#include <QString>

// The app's entries of the bundle's information table.
class BundleInfo {
public:
    BundleInfo() = delete;

    // "CFBundleShortVersionString": the app's version, as the build names it.
    static QString shortVersionString();
    // "CFBundleIdentifier".
    static QString bundleIdentifier();
    // "CFBundleDisplayName".
    static QString displayName();
};
