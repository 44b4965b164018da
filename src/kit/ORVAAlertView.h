#pragma once

#include "platform/ui/AlertViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace ui {
class AlertView;
class TextField;
}

// Alerts identified by tag. The alerts requested here are kept in a registry while they
// show, and an alert whose tag is showing is not shown a second time. The blocking
// alerts wait in a nested event loop until a button is pressed (or the app enters the
// background, which answers button 0) and return the answer; the caller must check that
// whatever it touches afterwards still exists. Texts and button titles come from the
// caller, already localised. Main thread only.
class ORVAAlertView : public QObject, public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 textFieldTag = 120510154;
    static constexpr qint64 addFolderAlertTag = 120510155;
    static constexpr qint64 renameAlertTag = 120510156;

    // The delegate of the non-blocking alerts shown without one.
    static ORVAAlertView* shareORVAAlertView();
    // The alerts shown through the tag-tested methods, while they show.
    static QList<QPointer<ui::AlertView>>& ShowingAlertView();
    static bool isShowingAlertView(qint64 tag);
    // True when the alert was in the registry.
    static bool removeShowingAlertView(ui::AlertView* alertView);
    static void clearAllShowingAlertView();

    // okButton only (index 0): true when it was pressed; false at once when the tag shows.
    static bool showAlertViewWithTag(qint64 tag, const QString& title, const QString& message,
                                     const QString& okButton);
    // okButton (index 0), cancelButton (index 1): true for okButton; false at once when the tag shows.
    static bool showAlertViewWithTag(qint64 tag, const QString& title, const QString& message,
                                     const QString& okButton, const QString& cancelButton);
    // 1 for buttonTop, 0 for buttonCenter, 2 for buttonBottom (shown last); 2 at once when
    // the tag shows.
    static qint32 showAlertViewWithTag(qint64 tag, const QString& title, const QString& message,
                                       const QString& buttonTop, const QString& buttonCenter,
                                       const QString& buttonBottom);
    // Does not block: the alert (delegate: the given one, else the shared instance), or
    // nullptr when the tag shows.
    static ui::AlertView* showAlertViewWithTag(qint64 tag, ui::AlertViewDelegate* delegate, const QString& title,
                                               const QString& message, const QString& okButton);

    // Text alerts, neither tested against the registry nor added to it. The entered
    // text after okButton; a null string after cancelButton or for an empty entry. The
    // add-folder alert trims spaces and tabs from both ends first (so a blank entry is
    // null); the rename alerts keep the text as typed.
    static QString showAddFolderViewWithTag(qint64 tag, const QString& question, const QString& text,
                                            const QString& prompt, const QString& okButton,
                                            const QString& cancelButton);
    static QString showRenameViewWithTag(qint64 tag, const QString& question, const QString& text,
                                         const QString& prompt, const QString& okButton,
                                         const QString& cancelButton);
    // The platform's plain text-input alert; an empty entry after okButton is returned as it is.
    static QString showNewRenameViewWithTag(qint64 tag, const QString& question, const QString& text,
                                            const QString& prompt, const QString& okButton,
                                            const QString& cancelButton);

    // As the delegate of a non-blocking alert: the alert leaves the registry.
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;

private:
    ORVAAlertView() = default;

    static void prepare();
    static void showRegistered(ui::AlertView* alert, qint64 tag);
    static quint64 runBlocking(qint64 tag, const QString& title, const QString& message, const QString& cancelButton,
                               const QStringList& otherButtons);
    static QString runFieldAlert(qint32 type, qint64 alertTag, const QString& question, const QString& text,
                                 const QString& prompt, const QString& okButton, const QString& cancelButton);
    static ui::TextField* makeField(const QString& text, const QString& prompt);
};
