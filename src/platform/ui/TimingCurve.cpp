#include "platform/ui/TimingCurve.h"

#include <algorithm>

namespace ui {

TimingCurve::TimingCurve(Kind kind)
{
    switch (kind) {
    case Kind::EaseInOut:
        x1_ = 0.42, y1_ = 0, x2_ = 0.58, y2_ = 1;
        break;
    case Kind::EaseIn:
        x1_ = 0.42, y1_ = 0, x2_ = 1, y2_ = 1;
        break;
    case Kind::EaseOut:
        x1_ = 0, y1_ = 0, x2_ = 0.58, y2_ = 1;
        break;
    case Kind::Linear:
        x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
        break;
    }
}

// One coordinate of the curve from (0, 0) to (1, 1) with control points a and b.
double TimingCurve::bezier(double a, double b, double t) const
{
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double TimingCurve::valueAt(double time) const
{
    const double x = std::clamp(time, 0.0, 1.0);
    if (x == 0 || x == 1)
        return x;
    // x(t) grows with t, so halving finds the t whose x is the time.
    double low = 0, high = 1, t = x;
    for (int i = 0; i < 50; ++i) {
        t = (low + high) / 2;
        if (bezier(x1_, x2_, t) < x)
            low = t;
        else
            high = t;
    }
    return bezier(y1_, y2_, t);
}

} // namespace ui
