#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Each test starts on a fresh virtual clock, with no work left over from the one before,
// and on a fresh home of its own, which goes when it ends: the cases of a suite share a
// process, never a library.
class FreshStatePerCase : public ::testing::EmptyTestEventListener {
public:
    // The homes are made inside `homes`.
    explicit FreshStatePerCase(const QString& homes);

    // The process's own home, for what runs before and between the cases: the app's
    // container and QUILMET_HOME point at it. The folder the cases' homes go in.
    static QString useProcessHome(const QString& home);

private:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

    QString homes_;
    std::unique_ptr<QTemporaryDir> home_;
};
