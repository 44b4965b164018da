#pragma once

#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

namespace ui {

class Button;
class ImageView;
class Label;
class TableView;

// One row of a table. Its content view holds what the row shows: the built-in picture,
// text and detail text, laid out by the cell's style, and whatever subviews the app
// adds. The accessory sits at the right edge: a disclosure chevron, a check mark, a
// detail button, or a view of the app's own. The cell shows a grey highlight while it
// is pressed or selected (unless its selection style is none) and a hairline separator
// along its bottom.
//
// For editing, the table gives the cell its editing style: in edit mode a delete row
// shows a red minus control at its left, which turns and brings up the red Delete button
// at the right; a swipe to the left brings up the same button outside edit mode. The
// Delete button asks the table's data source to commit the deletion.
//
// The cell is owned by its table once the data source hands it over; the table keeps it
// for reuse under its reuse identifier when its row leaves the screen.
class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class EditingStyle { None, Delete, Insert };

    static constexpr qreal horizontalMargin = 15;
    static constexpr qreal editingIndent = 38;
    static inline const QColor selectionColor = QColor(209, 209, 214);

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString());
    ~TableViewCell() override;

    Style style() const { return style_; }
    QString reuseIdentifier() const { return reuseIdentifier_; }

    View* contentView() const { return contentView_; }
    Label* textLabel() const { return textLabel_; }
    // Every style has one; the default style does not show it.
    Label* detailTextLabel() const { return detailTextLabel_; }
    // Shown when it has a picture.
    ImageView* imageView() const { return imageView_; }

    // Behind the content (the cell takes it over; nullptr removes it).
    View* backgroundView() const { return backgroundView_; }
    void setBackgroundView(View* view);
    // Shown instead of the grey highlight while pressed or selected.
    View* selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(View* view);

    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    // A view of the app's own, in place of the accessory type's (the cell takes it over;
    // nullptr goes back to the type's).
    View* accessoryView() const { return customAccessory_; }
    void setAccessoryView(View* view);
    // What shows at the right now (the custom view, or the type's), or nullptr.
    View* displayedAccessoryView() const;

    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    // The style the table gave the row for editing.
    EditingStyle editingStyle() const { return editingStyle_; }
    bool showingDeleteConfirmation() const { return showingDeleteConfirmation_; }
    Button* deleteConfirmationButton() const { return deleteButton_; }
    Button* editingControl() const { return editingControl_; }

    // Called when the table hands the cell out again from its reuse queue.
    virtual void prepareForReuse();

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;

    struct Placement {
        bool rounded = false;       // grouped: the section's outline rounds the row
        bool firstInSection = false;
        bool lastInSection = false;
        bool separator = true;
        qreal separatorInset = horizontalMargin;
        QColor separatorColor;
    };

    void setTable(TableView* table);
    void setPlacement(const Placement& placement);
    void setEditingStyle(EditingStyle style);
    void setDeleteConfirmationTitle(const QString& title);
    void setSwipeReveal(qreal width);
    void setShowingDeleteConfirmation(bool showing, bool animated);
    qreal deleteButtonWidth() const;

    void rebuildAccessory();
    void makeEditingControl();
    void applyHighlight();
    void layoutContent(const QRectF& area);
    void layoutLabels(const QSizeF& size, bool withAccessory);
    QRectF layoutImage(const QSizeF& size);
    QPainterPath outline(const QRectF& area) const;
    void drawSeparator(QPainter& painter, const QRectF& area) const;
    bool showsHighlight() const;
    void animateLayout(bool animated);

    Style style_;
    QString reuseIdentifier_;
    QPointer<TableView> table_;
    View* contentView_;
    Label* textLabel_;
    Label* detailTextLabel_;
    ImageView* imageView_;
    QPointer<View> backgroundView_;
    QPointer<View> selectedBackgroundView_;
    AccessoryType accessoryType_ = AccessoryType::None;
    QPointer<View> customAccessory_;
    QPointer<View> typeAccessory_;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    EditingStyle editingStyle_ = EditingStyle::None;
    bool showingDeleteConfirmation_ = false;
    qreal swipeReveal_ = 0;
    Button* deleteButton_;
    Button* editingControl_ = nullptr;
    Placement placement_;
};

} // namespace ui
