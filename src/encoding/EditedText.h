#pragma once

#include "encoding/DecodedFile.h"
#include "encoding/EditedSpan.h"
#include "encoding/EncodeObj.h"
#include "platform/foundation/BytePieces.h"

#include <QString>

#include <optional>

// A text to write in the encoding of the file it was read from, made on the thread that
// edits it and written on any. Of an edited text it keeps the file as read and the span
// that the edit changed, copied out, but no share of the edited text itself: a thread
// writing while the editor goes on would make the next keystroke copy the whole text.
// Where the changed span is most of the text, or its bytes cannot be kept, the text is
// held whole instead: the share then costs no more than copying the span.
class EditedText {
public:
    EditedText() = default;
    EditedText(const DecodedFile& source, const QString& text);
    // A text of no file read.
    EditedText(const QString& text, const std::optional<EncodeObj>& encoding);

    // Put together again.
    QString text() const;
    const std::optional<EncodeObj>& encoding() const { return source_.encoding; }

    // The bytes of the text: those read while it is the loaded text. After an edit, the
    // bytes read before the first changed character and after the last, around the edited
    // span converted, where the encoding can be cut between characters (not in the shifted
    // encodings); else the whole text converted. Nothing when the encoding lacks a
    // character of the text, or there is none.
    std::optional<ns::BytePieces> textBytes() const;
    // The bytes of the file: the text's, then those at its end that the decode dropped.
    std::optional<ns::BytePieces> fileBytes() const;

private:
    bool isLoadedText() const;
    qsizetype readTextBytes() const { return source_.loadedBytes.size() - source_.droppedTail.size(); }
    // Whether the bytes read can be kept for the text the edit did not touch.
    bool keepsReadBytes() const;
    std::optional<ns::BytePieces> bytesKeepingTheRest() const;

    DecodedFile source_;
    std::optional<EditedSpan::Edit> edit_;  // else the text is held whole
    QString whole_;
};
