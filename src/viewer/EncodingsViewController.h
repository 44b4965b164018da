#pragma once

#include "encoding/AvilableEncode.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "viewer/EncodingsViewControllerDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace ui {
class Label;
}

// The list of encodings a file can be read with, each row with its name and a preview
// of the file's first bytes in it. The caller gives the rows and learns the choice
// through the delegate; the picker reads no file for them. A row whose preview is the
// "NoSupportedEncoding" text cannot be chosen: a tap flashes its preview red. A row
// whose encoding the delegate refuses becomes such a row, and the picker stays. Shown
// in a navigation controller, presented; it dismisses itself after an answer.
class EncodingsViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 60;
    static constexpr double unsupportedFlashSeconds = 1.0;
    static inline const QString cellIdentifier = QStringLiteral("CellForMaster");

    explicit EncodingsViewController(QObject* parent = nullptr);
    ~EncodingsViewController() override;

    ui::ActivityIndicatorView* activitor() const { return activitor_; }
    ui::TableView* encodingsTableView() const { return encodingsTableView_; }

    // The fixed-list pass: its encodings and names, and what it found.
    QList<ns::StringEncoding::Number> encodingsArray() const { return encodingsArray_; }
    void setEncodingsArray(const QList<ns::StringEncoding::Number>& encodings) { encodingsArray_ = encodings; }
    QStringList encodingStringsArray() const { return encodingStringsArray_; }
    void setEncodingStringsArray(const QStringList& names) { encodingStringsArray_ = names; }
    QStringList resultsArray() const { return resultsArray_; }
    QList<ns::StringEncoding::Number> showEncodingsArray() const { return showEncodingsArray_; }
    QStringList showEncodingStringsArray() const { return showEncodingStringsArray_; }
    QString filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }

    EncodingsViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(EncodingsViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    QList<AvilableEncode> avilableEncodes() const { return avilableEncodes_; }
    void setAvilableEncodes(const QList<AvilableEncode>& rows) { avilableEncodes_ = rows; }
    // While set, every answer goes to selectEncoding with it. Not owned.
    QObject* toViewController() const { return toViewController_; }
    void setToViewController(QObject* controller) { toViewController_ = controller; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(ui::TableView& tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // "Close": the first usable row's encoding, or nothing.
    void close();
    // The fixed-list pass over the file, on the calling thread (viewDidAppear starts it
    // on a thread of its own); what it finds reaches the table on the main thread.
    void showAvilableEncodings(const QString& path);
    static void showAvilableEncodings(QPointer<EncodingsViewController> picker, const QString& path,
                                      const QList<ns::StringEncoding::Number>& encodings, const QStringList& names);
    void refreshTableView();
    void endActivitorAnimating();
    // The red flash of an unusable row's preview turns back to grey.
    void settingTextColor_unsupportText(ui::Label* detail);

    // Bytes in GB 18030 as text; null when they do not decode.
    static QString gb2312toutf8(const QByteArray& bytes);
    // Fills the fixed list with 24 encodings of the platform's older list.
    void encodingArray();

    // Whether the row's preview says the encoding cannot read the file.
    static bool isUnsupported(const AvilableEncode& row);
    static QString detailText(const AvilableEncode& row);

protected:
    void loadView() override;

private:
    bool answer(const std::optional<EncodeObj>& encode, bool fromRow);
    void refuseRow(ui::TableView& tableView, const ui::IndexPath& indexPath);
    void flashUnsupported(ui::Label* detail);
    void appendFixedListResult(ns::StringEncoding::Number encoding, const QString& name, const QString& result);
    static QString fixedListPreview(const QString& path, ns::StringEncoding::Number encoding);

    ui::ActivityIndicatorView* activitor_ = nullptr;
    ui::TableView* encodingsTableView_ = nullptr;
    QList<ns::StringEncoding::Number> encodingsArray_;
    QStringList encodingStringsArray_;
    QStringList resultsArray_;
    QList<ns::StringEncoding::Number> showEncodingsArray_;
    QStringList showEncodingStringsArray_;
    QString filePath_;
    EncodingsViewControllerDelegate* delegate_ = nullptr;
    QList<AvilableEncode> avilableEncodes_;
    QPointer<QObject> toViewController_;
};
