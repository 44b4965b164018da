#pragma once

#include <QString>
#include <QStringView>

namespace ui {

// How deeply a page's elements nest as Qt's rich-text engine builds its tree, measured
// in one pass over the text before the engine sees it. The engine walks up to the root
// for every element it reads, so its time grows with the elements times their depth: a
// page of 20,000 nested blocks holds the main thread for seconds. A page that nests
// deeper than the bound, or whose elements' depths add up past the budget, is refused.
class HtmlNesting {
public:
    // Far deeper than pages nest, and the depth at which browsers stop nesting.
    static constexpr int maximumDepth = 512;
    // About half a second of the engine's time.
    static constexpr qint64 maximumDepthSum = 8'000'000;

    struct Measure {
        int deepest = 0;
        qint64 depthSum = 0;
    };

    static Measure measure(QStringView html);
    // Why the engine is not given the page, or an empty string when it may be.
    static QString refusalOf(QStringView html);
};

} // namespace ui
