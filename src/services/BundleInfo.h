#pragma once

#include <QString>

// The app's entries of the bundle's information table.
class BundleInfo {
public:
    BundleInfo() = delete;

    // "CFBundleShortVersionString": the app's version, as the build names it.
    static QString shortVersionString();
    // "CFBundleVersion": the build number.
    static QString bundleVersion();
    // "CFBundleIdentifier".
    static QString bundleIdentifier();
    // "CFBundleDisplayName".
    static QString displayName();
};
