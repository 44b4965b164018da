#pragma once

#include "encoding/EncodeObj.h"

#include <optional>

class QObject;

// What the encoding picker tells the screen that showed it. Held without ownership.
class EncodingsViewControllerDelegate {
public:
    virtual ~EncodingsViewControllerDelegate() = default;

    // Each answers whether it took the encoding; one that cannot read the file is
    // refused, and the picker stays open (for a row) or offers its next usable row (on
    // "Close").

    // A usable row was tapped, no target controller set.
    virtual bool didSelectEncoding(const EncodeObj& encode) = 0;
    // "Close" was tapped, no target controller set: a usable row's encoding, or nothing
    // once none is left.
    virtual bool didSelectEncodingCancel(const std::optional<EncodeObj>& encode) = 0;
    // Every answer while a target controller is set: a row's encoding, or Close's (maybe nothing).
    virtual bool selectEncoding(const std::optional<EncodeObj>& /*encode*/, QObject* /*viewController*/)
    {
        return true;
    }
};
