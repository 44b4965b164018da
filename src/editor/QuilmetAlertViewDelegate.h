#pragma once

#include <QString>

namespace ui {
class Control;
}

// Told which button of the operation dialog was pressed (its tag tells which), with the
// text of the dialog's file-name field.
class QuilmetAlertViewDelegate {
public:
    virtual ~QuilmetAlertViewDelegate() = default;

    virtual void operation(ui::Control* sender, const QString& text) = 0;
};
