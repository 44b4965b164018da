#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

class ReplaceTextViewControllerDelegate;

// The replace bar under the navigation bar: the replacement's field with Replace,
// Replace All and Done. Its buttons send the field's text to the delegate as it stands,
// empty or not; the editor slides the bar in and out. The variant is the interface
// file's name: "ReplaceTextViewController" (phone), "ReplaceTextViewController_iPad"
// and "ReplaceTextViewController_iPad_Full" (tablet, beside the list or full width).
class ReplaceTextViewController : public ui::ViewController {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;

    explicit ReplaceTextViewController(const QString& nibName, QObject* parent = nullptr);
    ~ReplaceTextViewController() override;

    QString nibName() const { return nibName_; }
    ui::TextField* replaceTextFeild() const { return replaceTextFeild_; }
    ui::Button* replaceAllButton() const { return replaceAllButton_; }
    ui::Button* replaceButton() const { return replaceButton_; }
    ui::Button* replaceDoneButton() const { return replaceDoneButton_; }
    ReplaceTextViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(ReplaceTextViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    bool isShow() const { return isShow_; }
    void setIsShow(bool shown) { isShow_ = shown; }

    // The interface file's actions.
    void replaceCurrent(ui::Control* sender);
    void replaceAll(ui::Control* sender);
    void replaceDone(ui::Control* sender);

    void viewDidLoad() override;

protected:
    void loadView() override;

private:
    qreal barWidth() const;

    QString nibName_;
    QPointer<ui::TextField> replaceTextFeild_;
    QPointer<ui::Button> replaceAllButton_;
    QPointer<ui::Button> replaceButton_;
    QPointer<ui::Button> replaceDoneButton_;
    ReplaceTextViewControllerDelegate* delegate_ = nullptr;
    bool isShow_ = false;
};
