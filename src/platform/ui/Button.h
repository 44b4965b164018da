#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

#include <QColor>
#include <QHash>
#include <QString>

namespace ui {

class ImageView;
class Label;

// A push button: a background picture, a picture and a title, each chosen by state
// (normal, highlighted, selected, disabled; a state without its own falls back to
// normal). The picture and the title sit side by side in the middle. A custom button
// draws only what it is given (white titles); a system button has tinted titles that
// dim while pressed.
class Button : public Control {
    Q_OBJECT
public:
    enum class Type { Custom, System };

    explicit Button(const QRectF& frame = QRectF(), Type type = Type::Custom);

    Type buttonType() const { return type_; }

    void setTitle(const QString& title, int state = Normal);
    QString titleForState(int state) const;
    QString currentTitle() const { return titleForState(state()); }
    void setTitleColor(const QColor& color, int state = Normal);
    QColor titleColorForState(int state) const;
    void setImage(const Image& image, int state = Normal);
    Image imageForState(int state) const;
    Image currentImage() const { return imageForState(state()); }
    void setBackgroundImage(const Image& image, int state = Normal);
    Image backgroundImageForState(int state) const;

    Label* titleLabel() const { return titleLabel_; }
    ImageView* imageView() const { return imageView_; }
    QColor tintColor() const { return tintColor_; }
    void setTintColor(const QColor& color);

    QSizeF sizeThatFits(const QSizeF& size) const override;

protected:
    void layoutSubviews() override;
    void stateChanged() override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    template <typename T>
    static T forState(const QHash<int, T>& values, int state, const T& fallback);
    void refresh();

    Type type_;
    QHash<int, QString> titles_;
    QHash<int, QColor> titleColors_;
    QHash<int, Image> images_;
    QHash<int, Image> backgroundImages_;
    QColor tintColor_;
    Label* titleLabel_;
    ImageView* imageView_;
};

} // namespace ui
