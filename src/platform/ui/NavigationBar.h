#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

namespace ui {

class BarButtonItem;
class Label;

// The 44-point bar at the top of a navigation controller. It shows the top item: its
// left items, or else a back button titled after the item below (its back item's
// title, else its title, else "Back"); its right items; and its title view or title in
// the middle. Custom views keep their size, but for a label as title view, which (like
// the bar's own title) is as wide as its text, up to the room the items leave, and cut
// in the middle beyond that; the title is centred on the bar where the room allows. The background is the bar's own picture,
// else its bar tint, else the global appearance's colour; the tint colours the back
// button and the titled items.
class NavigationBar : public View {
    Q_OBJECT
public:
    static constexpr qreal height = 44;

    explicit NavigationBar(qreal width);
    ~NavigationBar() override;

    void setItems(NavigationItem* top, NavigationItem* back);
    NavigationItem* topItem() const { return top_; }
    NavigationItem* backItem() const { return back_; }

    QColor barTintColor() const { return barTintColor_; }
    void setBarTintColor(const QColor& color);
    QColor tintColor() const { return tintColor_; }
    void setTintColor(const QColor& color);
    Image backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const Image& image);

    // What the bar shows now, for the screens' own checks and for tests.
    Button* backButton() const { return backButton_; }
    Label* titleLabel() const { return titleLabel_; }
    View* viewForItem(const BarButtonItem* item) const;

    // The background over a rectangle whose bottom is the bar's bottom edge, so that the
    // band behind the status bar continues it.
    void drawBackground(QPainter& painter, const QRectF& rect) const;

    // Every bar takes up a change of the global appearance.
    static void refreshAll();

signals:
    void backButtonPressed();
    void backgroundChanged();

protected:
    void layoutSubviews() override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    struct Placed {
        QPointer<BarButtonItem> item;
        QPointer<View> view;
        bool ownView;
    };

    void rebuild();
    void clearPlaced();
    View* makeItemView(BarButtonItem* item, bool& ownView);
    // The item, when given, chooses the style and the tint.
    Button* makeTitledButton(const QString& title, const Image& image, const BarButtonItem* item = nullptr);
    void watch(NavigationItem* item);
    qreal placeRow(const QList<Placed>& row, qreal edge, bool fromRight);
    QColor effectiveBackgroundColor() const;

    QPointer<NavigationItem> top_;
    QPointer<NavigationItem> back_;
    QColor barTintColor_;
    QColor tintColor_;
    Image backgroundImage_;
    QList<Placed> left_;
    QList<Placed> right_;
    QPointer<View> titleView_;
    Label* titleLabel_;
    QPointer<Button> backButton_;
};

} // namespace ui
