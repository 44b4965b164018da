#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace ui {

class Button;

// A sheet of choices that rises from the bottom over the dimmed screen: a title, one
// button per choice and Cancel; a tap beside the sheet cancels too. It is presented
// over full screen, dismisses itself, and then runs the chosen action (or the cancel
// action); only the first answer counts. Escape cancels.
class ChoiceSheet : public ViewController {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    static constexpr qreal rowHeight = 57;
    static constexpr qreal margin = 8;

    explicit ChoiceSheet(const QString& title, QObject* parent = nullptr);

    QString sheetTitle() const { return sheetTitle_; }
    void addChoice(const QString& title, Action action);
    void setCancelAction(Action action) { cancel_ = std::move(action); }
    QStringList choiceTitles() const;
    // Shown in a popover: the choices in a panel at the frame (window coordinates) over
    // the undimmed screen, without a Cancel button; a tap beside the panel cancels.
    void setPopoverFrame(const QRectF& frame) { popoverFrame_ = frame; }
    QRectF popoverFrame() const { return popoverFrame_; }
    // Where the popover's arrow points (window coordinates): the arrow joins the panel's
    // nearer edge there. None while null.
    void setPopoverArrowPoint(const QPointF& point) { arrowPoint_ = point; }
    QPointF popoverArrowPoint() const { return arrowPoint_; }
    // The height the choices take in a popover, one row each, known before the view
    // is loaded.
    virtual qreal popoverRowsHeight() const { return qreal(choices_.size()) * rowHeight; }
    // The button of a choice, or of "Cancel"; nullptr when there is none.
    Button* buttonTitled(const QString& title);

protected:
    void loadView() override;

private:
    struct Choice {
        QString title;
        Action action;
    };

    void answer(const Action& action);
    Button* addButton(View* panel, const QString& title, qreal top, bool bold);
    void addChoiceButtons(View* panel, qreal top);
    void addPopoverArrow(View* page) const;

    QString sheetTitle_;
    QList<Choice> choices_;
    Action cancel_;
    QRectF popoverFrame_;
    QPointF arrowPoint_;
    bool answered_ = false;
};

} // namespace ui
