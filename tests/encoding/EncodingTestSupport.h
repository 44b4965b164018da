/*
 * Shared helpers for the encoding tests: the EncodeObj for a StringEncoding number, and encode and
 * file-read shortcuts that turn failure into empty bytes. There is also a CharsetDetector with a
 * fixed answer, and a fixture that writes files into a fresh temporary folder.
 */
#pragma once

#include "encoding/CharsetDetector.h"
#include "encoding/EncodeObj.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/StringEncoding.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The encoding as the layer hands it out.
inline EncodeObj encodeObjOf(ns::StringEncoding::Number encoding)
{
    return EncodeObj::encoding(encoding, ns::StringEncoding::localizedName(encoding));
}

inline QByteArray encoded(const QString& text, ns::StringEncoding::Number encoding)
{
    // A text the encoding cannot hold gives empty bytes, just as empty text does.
    return ns::StringEncoding::encode(text, encoding).value_or(QByteArray());
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A detector that gives the same answer to every sample.
class FixedAnswerDetector : public CharsetDetector {
public:
    FixedAnswerDetector(const QString& name, float confidence) : guess_{name, confidence} {}
    Guess detect(const QByteArray&) const override { return guess_; }

private:
    Guess guess_;
};

// Files made for one test in a folder of the temporary home.
class EncodingFileTest : public ::testing::Test {
protected:
    // QTemporaryDir fills in XXXXXX to make a unique folder per fixture, and removes it with its
    // contents when the fixture is destroyed.
    EncodingFileTest() : folder_(QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("encoding-XXXXXX"))) {}

    QString pathOf(const QString& name) const { return folder_.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        // The EXPECTs do not stop the test, so the path comes back even when the write failed.
        return file.fileName();
    }

private:
    QTemporaryDir folder_;
};
