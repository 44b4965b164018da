#pragma once

#include "platform/foundation/BytePieces.h"
#include "platform/foundation/StringEncoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// An edit of a loaded text, written so that a save changes only what the user changed:
// the bytes read for the text before the first changed character and after the last
// stay as they were (several byte forms may read as one character), and only the span
// between them is converted.
class EditedSpan {
public:
    // The first changed unit (location) and the units after the last (length) that the
    // two texts share, never splitting a surrogate pair.
    struct Ends {
        qsizetype sharedStart = 0;
        qsizetype sharedEnd = 0;
    };
    static Ends sharedEnds(const QString& loadedText, const QString& text);

    // The edited text as the loaded text with what lies between the shared ends replaced.
    struct Edit {
        Ends ends;
        QString replacement;
    };
    static Edit editOf(const QString& loadedText, const QString& text);

    // The edited text's bytes, keeping those of the shared ends, as pieces that share the
    // loaded bytes; `textBytes` is how many of the loaded bytes the loaded text was read
    // from. Nothing where the encoding cannot be cut between characters (the shifted
    // ones), where the bytes do not cut cleanly there, or where the span has a character
    // the encoding lacks.
    static std::optional<ns::BytePieces> bytesKeepingTheRest(const Edit& edit, const QString& loadedText,
                                                             const QByteArray& loadedBytes, qsizetype textBytes,
                                                             ns::StringEncoding::Number encoding);

    // Whether the bytes of an encoding can be cut between any two characters.
    static bool cutsBetweenCharacters(ns::StringEncoding::Number encoding);
};
