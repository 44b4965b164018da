#pragma once

#include "viewer/EncodeObj.h"

#include <optional>

class QObject;

// What the encoding picker tells the screen that showed it. Held without ownership.
class EncodingsViewControllerDelegate {
public:
    virtual ~EncodingsViewControllerDelegate() = default;

    // A usable row was tapped, no target controller set.
    virtual void didSelectEncoding(const EncodeObj& encode) = 0;
    // "Close" was tapped, no target controller set: the first usable row's encoding, or nothing.
    virtual void didSelectEncodingCancel(const std::optional<EncodeObj>& encode) = 0;
    // Every answer while a target controller is set: a row's encoding, or Close's (maybe nothing).
    virtual void selectEncoding(const std::optional<EncodeObj>& /*encode*/, QObject* /*viewController*/) {}
};
