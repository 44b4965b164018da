#pragma once

#include <QString>

// A small file system of its own (a tmpfs) mounted on an empty folder for one test,
// which can then be filled to its last byte. Mounting needs root: elsewhere
// isMounted() is false and whyNotMounted() says why.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString& mountPoint);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool isMounted() const { return mounted_; }
    QString whyNotMounted() const { return why_; }
    QString path() const { return mountPoint_; }

    // Writes a filler file until no byte more fits.
    void fill() const;

private:
    QString mountPoint_;
    bool mounted_ = false;
    QString why_;
};
