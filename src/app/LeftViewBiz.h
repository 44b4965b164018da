#pragma once

// The actions of the tablet's menu column: Settings, Info and Recommend. No instances.
// Main thread only.
class LeftViewBiz {
public:
    LeftViewBiz() = delete;

    // Closes the modal screen, returns the list to its root and presents the settings
    // as a form sheet.
    static void setting();
    // Does nothing while the Info screen (or its FAQ page) is presented.
    static void info();
    static void recommend();
};
