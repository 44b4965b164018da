#pragma once

#include <QString>

namespace ui {

// The one road by which the app opens an address outside itself: the desktop is asked
// whether anything opens the address's raw text and, when something does, it opens
// it; when nothing does, or the start fails, an alert tells the user. Main thread only.
class AddressLauncher {
public:
    AddressLauncher() = delete;

    // True when the address was handed to an application.
    static bool open(const QString& address);
    // Tells the user in an alert that nothing opens the address.
    static void tellNothingOpens(const QString& address);

    static constexpr qint64 nothingOpensAlertTag = 730101;
};

} // namespace ui
