#pragma once

#include "platform/ui/ViewController.h"

#include <QStringList>

class QColor;
class QTextEdit;

namespace ui {

class Label;
class TextField;

// The page of the compose sheet: the To, Cc and Subject fields, a note on addresses that
// cannot be read, the attachments' names, and the body, which takes the rest of the page.
class MailComposeForm : public ViewController {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 44;

    explicit MailComposeForm(QObject* parent = nullptr);

    TextField* toField() const { return to_; }
    TextField* ccField() const { return cc_; }
    TextField* subjectField() const { return subject_; }
    Label* attachmentsLabel() const { return attachments_; }
    Label* addressProblemLabel() const { return problem_; }
    QTextEdit* bodyEditor() const { return body_; }

    void setAttachmentNames(const QStringList& names);
    // Shows why the addresses cannot be sent; an empty text hides it.
    void setAddressProblem(const QString& text);

protected:
    void loadView() override;

private:
    TextField* addRow(View* page, int row, const QString& caption);
    Label* addNote(View* page, const QColor& color);
    void layoutRows();

    TextField* to_ = nullptr;
    TextField* cc_ = nullptr;
    TextField* subject_ = nullptr;
    Label* attachments_ = nullptr;
    Label* problem_ = nullptr;
    View* bodyView_ = nullptr;
    QTextEdit* body_ = nullptr;
};

} // namespace ui
