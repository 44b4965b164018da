#pragma once

#include <QString>

#include <functional>
#include <limits>

namespace ns {

// Picks the name for something new that must never replace what is already there:
// the wanted name, else its numbered alternatives in turn. Each candidate is tried by
// the caller: a look, or a claim (an exclusive create, a no-replace link or move) that
// also holds against a racing creator. Names keep their on-disk bytes (PathString).
class FreeName {
public:
    FreeName() = delete;

    enum class Claim { Taken, Won, Failed };
    using Attempt = std::function<Claim(const QString& candidate)>;
    using Numbered = std::function<QString(qint64 counter)>;
    // The last counter of a search that goes on until a name is free.
    static constexpr qint64 noLastCounter = std::numeric_limits<qint64>::max();

    // The wanted name, then numbered(counter) for counter first..last: the first that
    // the attempt wins; a null string when an attempt fails or every one is taken.
    static QString firstWon(const QString& wanted, qint64 first, qint64 last, const Numbered& numbered,
                            const Attempt& attempt);

    // A look only: taken when anything, a dangling link too, has the path.
    static Claim look(const QString& path);
    // Creates an empty file at the path exclusively, never through a link, and hands its
    // descriptor to the caller (or closes it when `descriptor` is null).
    static Claim createFile(const QString& path, int* descriptor = nullptr);

    // "%@(%d).%@" of the path without its extension, the counter and the extension: a
    // path without an extension keeps the dot ("README(0).").
    static QString counted(const QString& path, qint64 counter);
    // "name(N).ext", or "name(N)" for a name without an extension; 0 is the name itself.
    static QString parenthesised(const QString& fileName, qint64 counter);
};

} // namespace ns
