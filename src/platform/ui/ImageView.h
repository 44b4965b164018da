#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

// Shows a picture, or its highlighted picture while highlighted. Like the platform's
// image view it takes no touches unless user interaction is turned on.
class ImageView : public View {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit ImageView(const QRectF& frame = QRectF());
    // A view of the picture's size at the origin.
    explicit ImageView(const Image& image);

    Image image() const { return image_; }
    void setImage(const Image& image);
    Image highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);

    // The picture shown now.
    Image displayedImage() const;
    QSizeF sizeThatFits(const QSizeF& size) const override;

    // Where a picture of that size is drawn in the rectangle.
    static QRectF placement(const QSizeF& picture, const QRectF& rect, ContentMode mode);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
    bool fillsItsRectangle() const override;

private:
    Image image_;
    Image highlightedImage_;
    bool highlighted_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

} // namespace ui
