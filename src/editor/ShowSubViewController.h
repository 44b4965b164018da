#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class ShowSubViewDelegate;

// The statistics pop-up: a box with the counts of characters, lines and paragraphs
// over a shadow that covers the screen. The editor sets the counts, the type and
// itself as delegate before the view loads; a type other than the statistics page (0)
// leaves the box as it was built, without captions or figures. Back (its OK, return or
// escape), and the app going to the background (dismissSelf), ask the delegate to close it.
class ShowSubViewController : public ui::ViewController {
    Q_OBJECT
public:
    static constexpr int statisticsPageType = 0;
    static constexpr qreal boxWidth = 260;
    static constexpr qreal boxHeight = 200;

    explicit ShowSubViewController(QObject* parent = nullptr);
    ~ShowSubViewController() override;

    int subViewType() const { return subViewType_; }
    void setSubViewType(int type) { subViewType_ = type; }
    ShowSubViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ShowSubViewDelegate* delegate) { delegate_ = delegate; }  // not owned
    ui::View* statisticsView() const { return statisticsView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* lineLabel() const { return lineLabel_; }
    ui::Label* charlesLabel() const { return charlesLabel_; }
    ui::Label* paragraghLabel() const { return paragraghLabel_; }
    ui::Label* lineNumberLabel() const { return lineNumberLabel_; }
    ui::Label* charlesNumberLabel() const { return charlesNumberLabel_; }
    ui::Label* paragraghNumberLabel() const { return paragraghNumberLabel_; }
    ui::Button* backButton() const { return backButton_; }
    quint64 number_char() const { return number_char_; }
    void setNumber_char(quint64 count) { number_char_ = count; }
    quint64 number_line() const { return number_line_; }
    void setNumber_line(quint64 count) { number_line_ = count; }
    quint64 number_paragragh() const { return number_paragragh_; }
    void setNumber_paragragh(quint64 count) { number_paragragh_ = count; }

    void back(ui::Control* sender);
    void dismissSelf();

    void viewDidLoad() override;

protected:
    void loadView() override;

private:
    void addRow(int row, QPointer<ui::Label>& caption, QPointer<ui::Label>& figure);
    void showStatistics();

    int subViewType_ = statisticsPageType;
    ShowSubViewDelegate* delegate_ = nullptr;
    QPointer<ui::View> statisticsView_;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> lineLabel_;
    QPointer<ui::Label> charlesLabel_;
    QPointer<ui::Label> paragraghLabel_;
    QPointer<ui::Label> lineNumberLabel_;
    QPointer<ui::Label> charlesNumberLabel_;
    QPointer<ui::Label> paragraghNumberLabel_;
    QPointer<ui::Button> backButton_;
    quint64 number_char_ = 0;
    quint64 number_line_ = 0;
    quint64 number_paragragh_ = 0;
};
