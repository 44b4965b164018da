#pragma once

#include <QObject>
#include <QPointer>

namespace ui {

// A delegate held without ownership. When the delegate is also a QObject it is watched,
// so that one that has gone away is never called.
template <typename Delegate>
class WeakDelegate {
public:
    WeakDelegate() = default;

    void set(Delegate* delegate)
    {
        delegate_ = delegate;
        guard_ = dynamic_cast<QObject*>(delegate);
        guarded_ = guard_ != nullptr;
    }

    // nullptr when none was set or when the watched delegate is gone.
    Delegate* get() const { return guarded_ && !guard_ ? nullptr : delegate_; }

private:
    Delegate* delegate_ = nullptr;
    QPointer<QObject> guard_;
    bool guarded_ = false;
};

} // namespace ui
