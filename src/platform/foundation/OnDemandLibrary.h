#pragma once

#include <QLibrary>
#include <QString>

namespace ns {

// A shared library loaded when one of its calls is first needed rather than at exec:
// a decoder that brings libraries of its own would otherwise be loaded and linked
// before the first frame of every start. It stays loaded for the life of the process.
class OnDemandLibrary {
public:
    // By file name ("heif" and 1 load libheif.so.1), or by path when the name holds a
    // slash; a version below 0 takes the file as it is named.
    OnDemandLibrary(const QString& name, int version);

    // Loads it on the first call; false when it cannot be, after the log has been told
    // what fails ("video thumbnails cannot be made") and why.
    bool load(const QString& whatFails);

    // The call of that name, or nullptr; load() first.
    template <typename Call>
    void resolve(Call& call, const char* name)
    {
        call = reinterpret_cast<Call>(library_.resolve(name));
    }

    // Loads the library and takes its one entry call of that name; nullptr when either is
    // missing, which the log is told. For a module of the app's own with a single entry.
    template <typename Call>
    Call entry(const char* name, const QString& whatFails)
    {
        Call call = nullptr;
        if (!load(whatFails))
            return call;
        resolve(call, name);
        if (!call)
            reportMissingCall(whatFails);
        return call;
    }

    // Loads the library and fills a table of its calls through resolveEach; an empty
    // table (Calls() again) when the library or one of the calls is missing, which the
    // log is told. Calls says whether it is whole with isComplete().
    template <typename Calls, typename ResolveEach>
    Calls resolveAll(const QString& whatFails, ResolveEach resolveEach)
    {
        Calls found;
        if (!load(whatFails))
            return found;
        resolveEach(*this, found);
        if (found.isComplete())
            return found;
        reportMissingCall(whatFails);
        return Calls();
    }

private:
    void reportMissingCall(const QString& whatFails) const;

    QLibrary library_;
};

} // namespace ns
