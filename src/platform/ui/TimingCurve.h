#pragma once

namespace ui {

// How an animation's progress follows time: the platform's cubic timing curves.
class TimingCurve {
public:
    enum class Kind { EaseInOut, EaseIn, EaseOut, Linear };

    explicit TimingCurve(Kind kind = Kind::EaseInOut);

    // The progress (0 to 1) at a fraction of the duration (0 to 1).
    double valueAt(double time) const;

private:
    double bezier(double a, double b, double t) const;

    double x1_, y1_, x2_, y2_;
};

} // namespace ui
