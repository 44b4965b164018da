#pragma once

#include "editor/QuilmetAlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

// The editor's operation dialog: over a shadow that covers the screen, either the
// Save As panel (a file-name field with OK and Cancel) or the Export panel (Export To
// PDF, Export To JPG, Cancel). It does no work itself: every button reports to the
// delegate of the dialog made last, which tells the operations apart by the button's
// tag. Return presses OK (the Export panel has no obvious choice: none), escape Cancel.
// The caller shows the dialog's view and removes it again. Main thread only.
class QuilmetAlertViews : public ui::ViewController, public ui::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr qint64 viewTag = 3545625;
    static constexpr qint64 saveAsType = 3545627;
    static constexpr qint64 exportType = 3545628;
    static constexpr qint64 exportToPdfTag = 3545632;
    static constexpr qint64 exportToJpgTag = 3545633;
    static constexpr qint64 exportCancelTag = 3545624;

    // A new dialog serving the controller, also kept as the current one (the previous
    // one goes). Title and content come localised.
    static QuilmetAlertViews* configureOperationView(qint64 operationTag, qint64 cancelTag, const QString& title,
                                                     const QString& content, qint64 operationType,
                                                     ui::ViewController* viewController);
    // The current dialog; nothing is built.
    static QuilmetAlertViews* configureAlertView(qint64 operationTag, const QString& title, const QString& content,
                                                 qint64 operationType, ui::ViewController* viewController);
    static QuilmetAlertViews* currentOperationDialog();

    QuilmetAlertViewDelegate* delegate() const { return delegate_; }
    void setDelegate(QuilmetAlertViewDelegate* delegate) { delegate_ = delegate; }  // not owned

    ui::TextField* fileNameTextField() const { return fileNameTextField_; }
    ui::View* viewForSaveAs() const { return viewForSaveAs_; }
    ui::View* viewForExport2() const { return viewForExport2_; }
    ui::Button* buttonCancel() const { return buttonCancel_; }
    ui::Button* buttonOk() const { return buttonOk_; }
    ui::Label* labelTitle() const { return labelTitle_; }
    ui::ImageView* imageView_lines() const { return imageView_lines_; }
    ui::ImageView* imageView_BG() const { return imageView_BG_; }
    ui::Label* labelTitle_export() const { return labelTitle_export_; }
    ui::Button* buttonExport2PDF() const { return buttonExport2PDF_; }
    ui::Button* buttonExport2JPG() const { return buttonExport2JPG_; }
    ui::Button* buttonCancel_export() const { return buttonCancel_export_; }

    // Every button's action: the current dialog's delegate is told.
    void operation(ui::Control* sender);

    bool textFieldShouldReturn(ui::TextField& textField) override;

protected:
    void loadView() override;

private:
    explicit QuilmetAlertViews(QObject* parent);

    ui::View* makeSaveAsPanel();
    ui::View* makeExportPanel();
    ui::Button* makeButton(const QRectF& frame, ui::View* panel);
    void showSaveAs(qint64 operationTag, qint64 cancelTag, const QString& content, qint64 operationType,
                    const QString& servedTitle);
    void showExport(const QString& title);
    static QRectF frameFor(ui::ViewController* viewController);
    static QString titleWithoutExtension(const QString& title);
    static QPointer<QuilmetAlertViews>& current();

    QuilmetAlertViewDelegate* delegate_ = nullptr;
    QPointer<ui::TextField> fileNameTextField_;
    QPointer<ui::View> viewForSaveAs_;
    QPointer<ui::View> viewForExport2_;
    QPointer<ui::Button> buttonCancel_;
    QPointer<ui::Button> buttonOk_;
    QPointer<ui::Label> labelTitle_;
    QPointer<ui::ImageView> imageView_lines_;
    QPointer<ui::ImageView> imageView_BG_;
    QPointer<ui::Label> labelTitle_export_;
    QPointer<ui::Button> buttonExport2PDF_;
    QPointer<ui::Button> buttonExport2JPG_;
    QPointer<ui::Button> buttonCancel_export_;
};
