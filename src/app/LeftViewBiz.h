#pragma once

// The menu column's Settings, Info and Recommend. No instances.
class LeftViewBiz {
public:
    LeftViewBiz() = delete;

    static void setting();
    static void info();
    static void recommend();
};
