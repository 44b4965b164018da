#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ns {
class Timer;
}

namespace ui {

// The spinning wheel of spokes that says the app is busy. It turns on the scheduler's
// clock while animating and, unless told otherwise, hides while stopped.
class ActivityIndicatorView : public View {
    Q_OBJECT
public:
    enum class Style { WhiteLarge, White, Gray, Medium };
    static constexpr int spokes = 12;

    explicit ActivityIndicatorView(Style style = Style::White);
    ~ActivityIndicatorView() override;

    Style style() const { return style_; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    int phase() const { return phase_; }  // the spoke drawn brightest

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    Style style_;
    QColor color_;
    bool hidesWhenStopped_ = true;
    int phase_ = 0;
    std::shared_ptr<ns::Timer> timer_;
};

} // namespace ui
