#pragma once

#include "platform/ui/AlertView.h"

namespace ui {

// The newer kind of alert: the same box, without a tag, whose buttons are actions.
// Unlike an alert view it stays on screen when the app enters the background, until
// one of its buttons is pressed.
class AlertController : public AlertView {
    Q_OBJECT
public:
    AlertController(const QString& title, const QString& message, const QString& actionTitle);

protected:
    void answerForBackground() override {}
};

} // namespace ui
