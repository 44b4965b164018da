#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A program that a test runs to its end, started with posix_spawn. Not with QProcess:
// Qt starts its child with vfork, and under the thread sanitizer that leaves the
// starting thread's sanitizer state behind, so that the thread's locks go unseen from
// then on and every order they make is reported as a race.
class ChildProcess {
public:
    struct Options {
        QStringList environment; // "NAME=value", over the test's own environment
        bool mergeErrors = false; // standard error into the output
        int boundMilliseconds = 120000; // then the child is killed
    };
    struct Finished {
        int exitCode = -1; // -1 when it did not start, or did not end by itself in time
        QByteArray output;
        QByteArray errors;
    };

    ChildProcess() = delete;

    static Finished run(const QString& program, const QStringList& arguments, const Options& options);
    static Finished run(const QString& program, const QStringList& arguments)
    {
        return run(program, arguments, Options());
    }
};
