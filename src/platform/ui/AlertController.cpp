/*
 * Builds an alert with no delegate whose single action title becomes its cancel button.
 */
#include "platform/ui/AlertController.h"

namespace ui {

AlertController::AlertController(const QString& title, const QString& message, const QString& actionTitle)
    : AlertView(title, message, nullptr, actionTitle)
{
}

} // namespace ui
