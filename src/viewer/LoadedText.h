#pragma once

#include "encoding/DecodedFile.h"
#include "viewer/CUITextViewHighlighting.h"

#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

// A text file as the viewer shows it, made on a worker: the file read once, its encoding
// detected and the bytes decoded, then the text coloured and in the form the text view
// takes, so that the main thread only hands it over. Safe on any thread.
struct LoadedText {
    // Nothing when the file cannot be read, is too large or does not decode.
    std::optional<DecodedFile> file;
    // Nothing without a look (no text view shows it) or once the stop was asked for.
    std::optional<CUITextViewHighlighting::Source> source;

    using Look = std::optional<CUITextViewHighlighting::Look>;
    // What makes the text on the worker, in the look read on the main thread.
    using Maker = std::function<LoadedText(const Look&, std::stop_token)>;

    static LoadedText ofFile(const QString& path, const Look& look, std::stop_token stop);
    // A file decoded already, made ready to show.
    static LoadedText ofDecoded(DecodedFile file, const Look& look, std::stop_token stop);
    static Maker makerOfFile(const QString& path);
    static Maker makerOfDecoded(const DecodedFile& file);
};
