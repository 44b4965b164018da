#pragma once

#include "app/hooks/EditorHooks.h"
#include "app/hooks/MainScreenHooks.h"
#include "app/hooks/ReviewHooks.h"
#include "app/hooks/ViewerHooks.h"
#include "library/ListViewerHooks.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

// Stand-ins for the viewer, the editor and the tablet's contents pane, recording what
// the list asks of them into one log.
namespace ListHookFakes {

class FakeViewer : public ui::ViewController {
    Q_OBJECT
public:
    explicit FakeViewer(DirectoryElementPtr shown) : element(std::move(shown)) {}
    DirectoryElementPtr element;
    QStringList photos;
    qint64 photoIndex = -1;
    int sortChanges = 0;
};

class FakeEditor : public ui::ViewController {
    Q_OBJECT
public:
    qint64 savePoints = 1;
};

struct Log {
    QStringList lines;
    QPointer<FakeViewer> lastViewer;
    QPointer<ui::ViewController> pane;  // what the contents pane holds
};

// Registers every stand-in over the shared log; AppHooks::reset and
// ListViewerHooks::setCurrent(nullptr) take them away again.
void registerAll(Log& log);
// The editor in the contents pane, in a navigation controller as the pane holds it.
FakeEditor* showEditorInPane(Log& log, qint64 savePoints);

} // namespace ListHookFakes
