#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Guesses the charset of a sample of bytes. Behind an interface so that the
// encoding layer's decisions can be tried with answers of one's choosing.
class CharsetDetector {
public:
    struct Guess {
        QString charsetName;     // empty when the detector names none
        std::optional<float> confidence;  // from 0 to 1; none when the detector gives no figure
    };

    virtual ~CharsetDetector() = default;
    virtual Guess detect(const QByteArray& sample) const = 0;
};
