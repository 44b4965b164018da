#pragma once

#include "app/hooks/AppHooks.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {
class ViewController;
}

// Recording stand-ins for the screens built on the core: every call the core makes is
// written down in order, and the fixture may look at the app's state at each call.
namespace AppHookFakes {

struct Recorder {
    QStringList calls;
    std::function<void(const QString&)> onCall;

    void record(const QString& call)
    {
        calls.append(call);
        if (onCall)
            onCall(call);
    }
};

// What the fakes answer.
struct Answers {
    QSet<ui::ViewController*> lists;
    QSet<ui::ViewController*> viewers;
    bool viewerIsFullScreen = false;
    // The open editor holds unsaved changes; its question waits in `editorGoOn`, and what
    // is written when nobody can be asked goes to `editorSideFiles`.
    bool editorHasUnsavedChanges = false;
    std::function<void()> editorGoOn;
    QStringList editorSideFiles;
};

// Registers a recording fake for every hook; the file list and the main screen still
// build their stand-in screens.
void registerAll(Recorder& recorder, Answers& answers);

} // namespace AppHookFakes
