/*
 * Turns the process's arguments into a LaunchArguments value. fromArgv() converts each argv entry
 * through PathString. parse() then walks the words after the program name and sorts them into
 * files, the help flag and the two options that take a value. It stops at the first error, so
 * error() names a single problem.
 */
#include "platform/ui/LaunchArguments.h"

#include "platform/foundation/PathString.h"

namespace ui {

QString LaunchArguments::usage()
{
    return QStringLiteral("usage: quilmet [--home DIR] [--device phone|tablet] [--help] [--] [FILE...]");
}

QStringList LaunchArguments::fromArgv(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(ns::PathString::fromFileSystemPath(QByteArray(argv[i])));
    return arguments;
}

LaunchArguments LaunchArguments::parse(int argc, const char* const* argv)
{
    return parse(fromArgv(argc, argv));
}

LaunchArguments LaunchArguments::parse(const QStringList& arguments)
{
    LaunchArguments result;
    bool optionsEnded = false;
    QStringList given;
    // Starts at 1 because entry 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool takesValue = argument == QLatin1String("--home") || argument == QLatin1String("--device");
        // Any word not starting with "--" is a file, so "-" or "-x" lands among the files too.
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            result.files_.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help")) {
            result.wantsHelp_ = true;
        } else if (!takesValue) {
            result.error_ = QStringLiteral("unknown option %1").arg(argument);
        } else if (i + 1 >= arguments.size()) {
            result.error_ = QStringLiteral("%1 needs a value").arg(argument);
        } else if (given.contains(argument)) {
            // Which of two would be meant is anyone's guess.
            result.error_ = QStringLiteral("%1 is given more than once").arg(argument);
        } else if (argument == QLatin1String("--home")) {
            given.append(argument);
            // The ++i uses up the value so the loop skips it. With "--home --device", "--device"
            // becomes the home folder.
            result.home_ = arguments.at(++i);
            // An empty name would make the working folder the home.
            if (result.home_.isEmpty())
                result.error_ = QStringLiteral("--home needs a folder, not an empty name");
        } else if (const auto device = DeviceProfile::named(arguments.at(++i))) {
            given.append(argument);
            result.device_ = *device;
        } else {
            result.error_ = QStringLiteral("unknown device %1 (phone or tablet)").arg(arguments.at(i));
        }
        // Leaves every later word unread.
        if (!result.error_.isEmpty())
            break;
    }
    return result;
}

} // namespace ui
