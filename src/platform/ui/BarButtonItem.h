#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace ui {

// One item of a navigation bar: a custom view, a title or a picture that sends an
// action, or a fixed space. A titled item in the done style shows its title in bold; its
// tint, when set, takes the place of the bar's. The item owns its custom view; the bar shows the view while
// the item is on it. An item given to a navigation item without an owner is owned by
// that navigation item.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(BarButtonItem* sender)>;
    enum class Style { Plain, Bordered, Done };

    explicit BarButtonItem(View* customView, QObject* parent = nullptr);
    // The action runs on a tap while the target exists (no target: always).
    BarButtonItem(const QString& title, QObject* target, Action action, QObject* parent = nullptr);
    BarButtonItem(const Image& image, QObject* target, Action action, QObject* parent = nullptr);
    static BarButtonItem* fixedSpace(qreal width, QObject* parent = nullptr);
    ~BarButtonItem() override;

    View* customView() const { return customView_; }
    void setCustomView(View* view);
    QString title() const { return title_; }
    void setTitle(const QString& title);
    Image image() const { return image_; }
    bool isFixedSpace() const { return fixedSpace_; }
    qreal width() const { return width_; }
    void setWidth(qreal width);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    Style style() const { return style_; }
    void setStyle(Style style);
    // Invalid: the bar's tint.
    QColor tintColor() const { return tintColor_; }
    void setTintColor(const QColor& color);

    // What a tap on the item does.
    void trigger();

signals:
    void changed();

private:
    BarButtonItem(QObject* target, Action action, QObject* parent);

    QPointer<View> customView_;
    QString title_;
    Image image_;
    bool fixedSpace_ = false;
    qreal width_ = 0;
    bool enabled_ = true;
    Style style_ = Style::Plain;
    QColor tintColor_;
    bool hasTarget_ = false;
    QPointer<QObject> target_;
    Action action_;
};

} // namespace ui
