#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace ui {

// What a navigation bar shows while its controller is on top: the title or a title
// view, the left and right items, and the back item that the next controller's back
// button takes its title from. The navigation item owns its title view (a replaced one
// is released) and the bar button items that had no owner when they were given to it.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QObject* parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    View* titleView() const { return titleView_; }
    void setTitleView(View* view);

    BarButtonItem* leftBarButtonItem() const;
    void setLeftBarButtonItem(BarButtonItem* item);
    QList<BarButtonItem*> leftBarButtonItems() const;  // from the left edge inwards
    void setLeftBarButtonItems(const QList<BarButtonItem*>& items);
    BarButtonItem* rightBarButtonItem() const;
    void setRightBarButtonItem(BarButtonItem* item);
    QList<BarButtonItem*> rightBarButtonItems() const;  // from the right edge inwards
    void setRightBarButtonItems(const QList<BarButtonItem*>& items);
    BarButtonItem* backBarButtonItem() const { return backBarButtonItem_; }
    void setBackBarButtonItem(BarButtonItem* item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    QList<QPointer<BarButtonItem>> adopt(const QList<BarButtonItem*>& items);
    void release(const QList<QPointer<BarButtonItem>>& items, const QList<BarButtonItem*>& kept);
    static QList<BarButtonItem*> alive(const QList<QPointer<BarButtonItem>>& items);
    void setItems(QList<QPointer<BarButtonItem>>& side, const QList<BarButtonItem*>& items);

    QString title_;
    QPointer<View> titleView_;
    QList<QPointer<BarButtonItem>> leftItems_;
    QList<QPointer<BarButtonItem>> rightItems_;
    QPointer<BarButtonItem> backBarButtonItem_;
    bool hidesBackButton_ = false;
};

} // namespace ui
