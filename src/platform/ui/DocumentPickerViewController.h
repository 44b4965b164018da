#pragma once

#include "platform/ui/DocumentPickerDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class QFileDialog;

namespace ui {

// The document picker. This desktop has no Files app: the picker is a file dialog over
// the user's folders, starting in their home, showing the files whose names fit the
// document types (see DocumentPickerTypes). In import mode the app is handed the URL
// of the file the user picked, which it may read and copy but must leave as it is;
// links are handed over as links, not resolved. Presented (over full screen, clear)
// by a controller, it asks once it has appeared, dismisses itself and then tells its
// delegate.
class DocumentPickerViewController : public ViewController {
    Q_OBJECT
public:
    enum class Mode { Import, Open };

    DocumentPickerViewController(const QStringList& documentTypes, Mode mode, QObject* parent = nullptr);
    ~DocumentPickerViewController() override;

    QStringList documentTypes() const { return documentTypes_; }
    Mode documentPickerMode() const { return mode_; }
    DocumentPickerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DocumentPickerDelegate* delegate) { delegate_.set(delegate); }  // not owned
    // The folder the dialog opens in: the user's home unless set (the image picker
    // opens in their Pictures folder); a folder that is not there gives the home.
    QString directory() const { return directory_; }
    void setDirectory(const QString& folder) { directory_ = folder; }
    // The dialog's title and the name its filter gives the files it shows: "Choose a
    // Document" and "Documents" unless set (the image picker chooses a picture).
    QString dialogTitle() const { return dialogTitle_; }
    void setDialogTitle(const QString& title) { dialogTitle_ = title; }
    QString filterName() const { return filterName_; }
    void setFilterName(const QString& name) { filterName_ = name; }

    void viewDidAppear(bool animated) override;

    // A test answers the next pickers that appear, in order, without a dialog: a path is
    // picked, nothing cancels. The answer comes on the next turn of the event loop.
    static void setTestAnswer(const std::optional<QString>& path);
    static void clearTestAnswers();

protected:
    void loadView() override;

private:
    void showDialog();
    // The folder the dialog opens in: the one set when it is there, else the user's home.
    QString startFolder() const;
    void finish(const std::optional<QString>& path);
    static QList<std::optional<QString>>& testAnswers();

    QStringList documentTypes_;
    Mode mode_;
    QString directory_;
    QString dialogTitle_ = QStringLiteral("Choose a Document");
    QString filterName_ = QStringLiteral("Documents");
    WeakDelegate<DocumentPickerDelegate> delegate_;
    QPointer<QFileDialog> dialog_;
    bool asked_ = false;
    bool answered_ = false;
};

} // namespace ui
