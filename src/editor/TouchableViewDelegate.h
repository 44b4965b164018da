#pragma once

// Told about each step of a drag of a TouchableView. The view sends all four, so a
// delegate answers each.
class TouchableViewDelegate {
public:
    virtual ~TouchableViewDelegate() = default;

    virtual void touchDragBegin() = 0;
    virtual void touchDragEnd() = 0;
    virtual void touchDragMove() = 0;
    virtual void touchDragCancel() = 0;
};
