#pragma once

#include "encoding/DecodedFile.h"
#include "encoding/EncodeObj.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

// Reads a file again, whole, in a given encoding on a thread of its own, and hands the
// decoded file (or nothing, when it cannot be read or decoded) back on the main thread.
// The read only reads the file. Gone, it waits for a running read and drops its answer.
// Started on the main thread.
class EncodingReload {
public:
    using Loaded = std::function<void(const std::optional<DecodedFile>&)>;
    using Read = std::function<std::optional<DecodedFile>()>;

    EncodingReload();
    ~EncodingReload();
    EncodingReload(const EncodingReload&) = delete;
    EncodingReload& operator=(const EncodingReload&) = delete;

    void start(const QString& path, const EncodeObj& encode, Loaded loaded);
    // Another read and decode on the same terms.
    void startReading(Read read, Loaded loaded);
    // From the start until the answer has been handed back.
    bool isRunning() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;
};
