#pragma once

#include <QString>

// The largest file the app decodes as text. A text is held several times over while it
// is read, decoded and laid out (the bytes, the decoded text, the view's document): a
// file of 128 MiB peaks at about 1.3 GB, one of 250 MiB at 3.7 GB. A file past this
// size is not decoded at all; the user is told at once instead.
class TextSizeLimit {
public:
    TextSizeLimit() = delete;

    static constexpr qint64 maximumTextBytes = qint64(128) * 1024 * 1024;
    // The string-table key of the one alert that says so.
    static constexpr char tooLargeMessageKey[] = "TextFileTooLarge";

    // Whether the regular file at the path holds more than the limit.
    static bool isTooLarge(const QString& path);
};
