/*
 * Runs a program to its end with posix_spawnp, collects what it writes, and kills it once a
 * deadline passes. run makes close-on-exec pipes for standard output and, unless errors are
 * merged, for standard error, and gives the child /dev/null as input. It builds argv, and an
 * environment in which the given entries replace inherited ones of the same name. It then polls
 * the pipes until they close or the bound runs out. A started child is reaped with waitpid.
 * exitCode is set only when reading ended in time and the child exited normally.
 */
#include "support/ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The pointers into the byte strings, ended by a null, as exec wants them.
std::vector<char*> pointersTo(QList<QByteArray>& strings)
{
    // The pointers go into each QByteArray's own data, so the list must outlive any use of the
    // vector.
    std::vector<char*> pointers;
    for (QByteArray& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Added entries come first. An inherited entry is dropped when an added one starts with the same
// "NAME=", so "LANG=C" replaces an inherited "LANG=en_US.UTF-8".
QList<QByteArray> environmentWith(const QStringList& added)
{
    QList<QByteArray> environment;
    for (const QString& entry : added)
        environment.append(entry.toLocal8Bit());
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray inherited(*entry);
        // The name keeps its '='. An entry with no '=' gets an empty name, which every added entry
        // starts with, so such an entry is kept only when nothing is added.
        const QByteArray name = inherited.left(inherited.indexOf('=') + 1);
        // Only the first added.size() entries, the added ones, are searched, not inherited ones
        // already appended.
        const bool replaced = std::any_of(environment.cbegin(), environment.cbegin() + added.size(),
                                          [&name](const QByteArray& own) { return own.startsWith(name); });
        if (!replaced)
            environment.append(inherited);
    }
    return environment;
}

// Reads both pipes to their ends; false when the deadline came first.
bool readToEnds(int output, int errors, QByteArray& outputRead, QByteArray& errorsRead, const QDeadlineTimer& deadline)
{
    // When errors is -1, poll ignores that entry, and only one end is counted open.
    pollfd ends[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
    QByteArray* reads[2] = {&outputRead, &errorsRead};
    int open = errors >= 0 ? 2 : 1;
    char buffer[65536];
    while (open > 0) {
        // A forever deadline gives -1 here, which makes poll wait without limit.
        const int ready = ::poll(ends, 2, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means the deadline passed and a negative value is some other failure; both end
        // reading early.
        if (ready <= 0)
            return false;
        for (int end = 0; end < 2; ++end) {
            // A hang-up also sets revents, and the read below then returns 0 and closes that end.
            if (ends[end].fd < 0 || ends[end].revents == 0)
                continue;
            const ssize_t got = ::read(ends[end].fd, buffer, sizeof buffer);
            if (got > 0) {
                reads[end]->append(buffer, got);
            } else if (got == 0 || errno != EINTR) {
                ends[end].fd = -1;
                --open;
            }
        }
    }
    return true;
}

} // namespace

ChildProcess::Finished ChildProcess::run(const QString& program, const QStringList& arguments, const Options& options)
{
    Finished finished;
    int output[2];
    int errors[2] = {-1, -1};
    // Close-on-exec keeps the pipe ends out of the child except for the copies made by dup2; a
    // failed pipe returns Finished as default-constructed.
    if (::pipe2(output, O_CLOEXEC) != 0 || (!options.mergeErrors && ::pipe2(errors, O_CLOEXEC) != 0))
        return finished;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // With merged errors both streams share the output pipe, so their order is kept in one buffer.
    posix_spawn_file_actions_adddup2(&actions, options.mergeErrors ? output[1] : errors[1], STDERR_FILENO);
    QList<QByteArray> argumentBytes{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argumentBytes.append(argument.toLocal8Bit());
    QList<QByteArray> environment = environmentWith(options.environment);
    pid_t child = -1;
    // The temporary pointer vectors live until the end of this full expression, long enough for
    // the spawn to copy them.
    const bool started = ::posix_spawnp(&child, argumentBytes.first().constData(), &actions, nullptr,
                                        pointersTo(argumentBytes).data(), pointersTo(environment).data())
        == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (errors[1] >= 0)
        ::close(errors[1]);
    const bool ended = started
        && readToEnds(output[0], errors[0], finished.output, finished.errors,
                      QDeadlineTimer(options.boundMilliseconds));
    ::close(output[0]);
    if (errors[0] >= 0)
        ::close(errors[0]);
    if (!started)
        return finished;
    // Killing on timeout keeps the waitpid below from blocking on a child that still runs.
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    // waitpid is retried while it is interrupted, so the child is always reaped.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (ended && WIFEXITED(status))
        finished.exitCode = WEXITSTATUS(status);
    return finished;
}
