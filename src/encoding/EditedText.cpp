/*
 * Turns a text for saving into bytes, reusing the bytes the file was read from wherever the text
 * is unchanged. The constructor keeps either the shared ends plus a copy of the changed span, or
 * the whole text, and text() puts the span back between the loaded text's ends. textBytes() tries,
 * in order, the read bytes untouched, the read ends around a converted span, and a full
 * conversion; fileBytes() then appends the tail the decode dropped.
 */
#include "encoding/EditedText.h"

#include "encoding/StringDecode.h"

EditedText::EditedText(const DecodedFile& source, const QString& text) : source_(source)
{
    if (keepsReadBytes()) {
        const EditedSpan::Ends ends = EditedSpan::sharedEnds(source.text, text);
        const qsizetype changed = text.size() - ends.sharedStart - ends.sharedEnd;
        // The span is kept only while it is at most half the new text: with 100 units, 40 shared
        // before and 50 after, the 10 changed are kept; an empty text gives 0 against 0 and is
        // kept too.
        if (changed <= text.size() / 2) {
            edit_ = EditedSpan::Edit{ends, text.sliced(ends.sharedStart, changed)};
            return;
        }
    }
    whole_ = text;
}

EditedText::EditedText(const QString& text, const std::optional<EncodeObj>& encoding)
    : source_{QString(), encoding, QByteArray(), QByteArray()}, whole_(text)
{
}

QString EditedText::text() const
{
    if (!edit_)
        return whole_;
    const QStringView loaded(source_.text);
    QString text;
    text.reserve(edit_->ends.sharedStart + edit_->replacement.size() + edit_->ends.sharedEnd);
    text.append(loaded.first(edit_->ends.sharedStart));
    text.append(edit_->replacement);
    text.append(loaded.last(edit_->ends.sharedEnd));
    return text;
}

// Whether the text is the one the bytes were read for (a text without its bytes, as a
// caller may make one, is not).
bool EditedText::isLoadedText() const
{
    if (source_.text.isNull() || (!source_.text.isEmpty() && source_.loadedBytes.isEmpty()))
        return false;
    if (edit_)
        return edit_->replacement.isEmpty() && edit_->ends.sharedStart + edit_->ends.sharedEnd == source_.text.size();
    return whole_ == source_.text;
}

bool EditedText::keepsReadBytes() const
{
    return !source_.text.isNull() && (source_.text.isEmpty() || !source_.loadedBytes.isEmpty()) && source_.encoding
        && EditedSpan::cutsBetweenCharacters(source_.encoding->encoding());
}

std::optional<ns::BytePieces> EditedText::bytesKeepingTheRest() const
{
    if (!keepsReadBytes())
        return std::nullopt;
    // A text held whole has its shared ends found here, at save time.
    return EditedSpan::bytesKeepingTheRest(edit_ ? *edit_ : EditedSpan::editOf(source_.text, whole_), source_.text,
                                           source_.loadedBytes, readTextBytes(), source_.encoding->encoding());
}

std::optional<ns::BytePieces> EditedText::textBytes() const
{
    if (isLoadedText()) {
        ns::BytePieces read;
        // The dropped tail is left out here, since fileBytes() appends it.
        read.append(source_.loadedBytes, 0, readTextBytes());
        return read;
    }
    if (std::optional<ns::BytePieces> kept = bytesKeepingTheRest())
        return kept;
    const std::optional<QByteArray> converted = StringDecode::encodedString(text(), source_.encoding);
    return converted ? std::optional<ns::BytePieces>(*converted) : std::nullopt;
}

std::optional<ns::BytePieces> EditedText::fileBytes() const
{
    std::optional<ns::BytePieces> bytes = textBytes();
    if (bytes)
        bytes->append(source_.droppedTail);
    return bytes;
}
