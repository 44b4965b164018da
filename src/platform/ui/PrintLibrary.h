#pragma once

#include "platform/ui/PrintJob.h"

#include <memory>

namespace ui {

// Makes print jobs through the module that holds Qt Print Support, loading it the first
// time.
class PrintLibrary {
public:
    PrintLibrary() = delete;

    // A job of that name; nullptr when the module cannot be loaded (the log says why).
    static std::unique_ptr<PrintJob> makeJob(const QString& jobName);
};

} // namespace ui
