/*
 * Builds the text the viewer shows, on a worker thread. It reads and decodes a file, or takes one
 * decoded already, then prepares the coloured source when a look was given and no stop was asked
 * for. The makers bind a path or a decoded file into a function the worker can run later.
 */
#include "viewer/LoadedText.h"

#include "encoding/PickEncodingOperation.h"

LoadedText LoadedText::ofFile(const QString& path, const Look& look, std::stop_token stop)
{
    std::optional<DecodedFile> file = PickEncodingOperation::detectAndDecodeFile(path, stop);
    // A file that fails to decode gives a LoadedText holding neither part.
    return file ? ofDecoded(std::move(*file), look, std::move(stop)) : LoadedText();
}

LoadedText LoadedText::ofDecoded(DecodedFile file, const Look& look, std::stop_token stop)
{
    LoadedText loaded;
    // The stop is checked before the costly preparation, and the file is kept even when no source
    // is made.
    if (look && !stop.stop_requested())
        loaded.source = CUITextViewHighlighting::prepareSource(file.text, *look, std::move(stop));
    loaded.file = std::move(file);
    return loaded;
}

LoadedText::Maker LoadedText::makerOfFile(const QString& path)
{
    // The path is copied into the lambda, and the file is copied in makerOfDecoded, so the maker
    // outlives its caller's arguments.
    return [path](const Look& look, std::stop_token stop) { return ofFile(path, look, std::move(stop)); };
}

LoadedText::Maker LoadedText::makerOfDecoded(const DecodedFile& file)
{
    return [file](const Look& look, std::stop_token stop) { return ofDecoded(file, look, std::move(stop)); };
}
