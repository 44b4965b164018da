#pragma once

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

    // The edited text's bytes, keeping those of the shared ends; nothing where the
    // encoding cannot be cut between characters (the shifted ones), where the bytes do
    // not cut cleanly there, or where the span has a character the encoding lacks.
    static std::optional<QByteArray> bytesKeepingTheRest(const QString& text, const QString& loadedText,
                                                         const QByteArray& loadedBytes,
                                                         ns::StringEncoding::Number encoding);

    // Whether the bytes of an encoding can be cut between any two characters.
    static bool cutsBetweenCharacters(ns::StringEncoding::Number encoding);
};
