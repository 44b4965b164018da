#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <optional>

// Each test starts with an empty keychain and the app-services host at 127.0.0.1 over
// plain HTTP; the settings it changed are put back when it ends.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static QString item(const char* key);
    static void putItem(const char* key, const QString& value);
    // The keychain file made unusable for anyone: a folder stands where it should be.
    static void breakKeychain();
    static void pointServicesAt(const QString& authority);
};
