#pragma once

#include <QString>

namespace ns {

// The diagnostic line: the current date, a blank, then "<file:(line)>: message",
// on standard output. Never pass document text or secrets.
class Log {
public:
    static void write(const char* sourceFile, int line, const QString& message);
    static QString formatLine(const QString& date, const char* sourceFile, int line, const QString& message);
};

} // namespace ns

#define NSLOG(message) ::ns::Log::write(__FILE__, __LINE__, (message))
