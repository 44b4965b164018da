#pragma once

#include "viewer/EncodeObj.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

namespace ui {
class ViewController;
}

// What the viewer hands an editor before it shows it. The editor comes later in the
// build order, so it registers a maker at start-up; until then there is no editor and
// the viewer offers no hand-over.
class TextEditorPort {
public:
    using Maker = std::function<TextEditorPort*()>;

    virtual ~TextEditorPort() = default;

    // The editor's controller, to push onto the viewer's navigation controller; nothing
    // owns it until it is pushed.
    virtual ui::ViewController* viewController() = 0;

    virtual void setEncodingMethod(const std::optional<EncodeObj>& encoding) = 0;
    virtual void setIsFullScreen4iPad(bool fullScreen) = 0;
    virtual void setOriginalTextContent(const QString& text) = 0;
    virtual void setStartPoint(const QPointF& offset) = 0;
    virtual void setIsNewLoadText(bool newLoad) = 0;
    virtual void setFilePath(const QString& path) = 0;
    virtual void setIsFullScreen(bool fullScreen) = 0;

    static void registerMaker(Maker maker);
    static bool hasMaker();
    // A new editor, or nullptr when none is registered.
    static TextEditorPort* make();
};
