#pragma once

#include "platform/ui/DeviceProfile.h"

#include <QString>
#include <QStringList>

namespace ui {

// The command line: quilmet [--home DIR] [--device phone|tablet] [--help] [--] [FILE...].
// The device is the phone unless said otherwise; after "--" every word is a FILE. A
// malformed line, or an option given twice, gives an error text.
class LaunchArguments {
public:
    static LaunchArguments parse(const QStringList& arguments);
    // From the program's own argv: each argument kept by its bytes (PathString), so a
    // FILE whose name is not UTF-8 is still found.
    static LaunchArguments parse(int argc, const char* const* argv);
    static QStringList fromArgv(int argc, const char* const* argv);

    bool isValid() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    bool wantsHelp() const { return wantsHelp_; }
    QString home() const { return home_; }  // empty when not given
    DeviceProfile device() const { return device_; }
    QStringList files() const { return files_; }

    static QString usage();

private:
    LaunchArguments() : device_(DeviceProfile::phone()) {}

    QString error_;
    bool wantsHelp_ = false;
    QString home_;
    DeviceProfile device_;
    QStringList files_;
};

} // namespace ui
