#pragma once

#include "library/BasicViewController.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

// The Info screen: the FAQ page, a mail to the maker's technical support, a feedback
// mail, the maker's web site and social page, with the app's version and build below.
// Presented modally by the file list; on a tablet the FAQ opens in the contents pane,
// and closing the screen closes it and brings the main screen home.
class HelpViewController : public BasicViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ui::ActionSheetDelegate,
                           public ui::MailComposeDelegate,
                           public ui::AlertViewDelegate {
    Q_OBJECT
public:
    enum Row { FAQRow, TechSupportRow, FeedbackRow, WebSiteRow, SocialPageRow };

    static constexpr qreal rowHeight = 50;
    static constexpr qint64 unconfiguredMailAlertTag = 120730182;
    static constexpr qint64 moreActionSheetTag = 35435346;
    static constexpr char supportAddressSettingKey[] = "makersSupportMailAddress";
    static constexpr char feedbackAddressSettingKey[] = "feedbackMailAddress";
    static constexpr char webSiteSettingKey[] = "makersWebSite";
    static constexpr char storePageSettingKey[] = "storeProductPage";
    static inline const QString cellIdentifier = QStringLiteral("CellForMaster");

    explicit HelpViewController(QObject* parent = nullptr);

    ui::TableView* helpListTableView() const { return helpListTableView_; }
    QStringList helpListArray() const { return helpListArray_; }
    ui::Label* versionLabel() const { return versionLabel_; }
    QList<QVariantMap> helpItems() const { return helpItems_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void initTableViewDataSource();
    // Fits the table and the version label to the screen's height (taller phones).
    void adpotLabelFrameForiPhone5();
    // The screen goes, and the app forgets it as its modal screen.
    void close();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void mailComposeControllerDidFinish(ui::MailComposer& composer, ui::MailComposer::Result result,
                                        const QString& error) override;
    void actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet, qint64 buttonIndex) override;

protected:
    void loadView() override;

private:
    void showFAQ();
    void mailTechSupport();
    // A mail to the product's feedback address, recorded as the modal screen.
    void mailFeedback(const char* subjectKey, const char* bodyKey);
    ui::MailComposer* presentMail(const char* recipientSettingKey, const QString& subject, const char* bodyKey);
    void openSetting(const char* addressSettingKey);

    QPointer<ui::TableView> helpListTableView_;
    QStringList helpListArray_;
    QPointer<ui::Label> versionLabel_;
    QList<QVariantMap> helpItems_;
};
