#pragma once

#include <QString>

// A folder shown at a second place by a bind mount, for one test: the same disk, so the
// device number alone does not tell the two apart. Mounting needs root: elsewhere
// isMounted() is false and whyNotMounted() says why.
class BindMount {
public:
    BindMount(const QString& folder, const QString& mountPoint);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool isMounted() const { return mounted_; }
    QString whyNotMounted() const { return why_; }

private:
    QString mountPoint_;
    bool mounted_ = false;
    QString why_;
};
