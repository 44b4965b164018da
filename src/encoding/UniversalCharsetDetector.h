#pragma once

#include "encoding/CharsetDetector.h"

// The charset detector of uchardet; a new detector for every sample, fed in one piece.
class UniversalCharsetDetector : public CharsetDetector {
public:
    Guess detect(const QByteArray& sample) const override;
};
