#pragma once

#include "editor/TextExporter.h"

#include <QString>

#include <stop_token>

// One run of the editor's Export: the free name "<file>.pdf" or "<file>.jpg" beside the
// edited file (built from the file name's own bytes, without its extension), the write
// through the exporter, and the alert that tells the user how it went. The name, the look
// and the alert belong to the main thread; the write runs on any thread. A picture too
// tall to make is told through the exporter's notification, which the editor observes.
class EditorExport {
public:
    enum class Kind { Pdf, Picture };
    enum class Outcome { Written, TooTall, Failed };

    EditorExport(const QString& editedFilePath, Kind kind);

    QString path() const { return path_; }
    QString fileName() const;

    // The write alone, in the look taken when the export was made.
    [[nodiscard]] Outcome write(const QString& text, std::stop_token stop = {}) const;
    // Tells the user; true when the file is on disk. Main thread.
    [[nodiscard]] bool report(Outcome outcome) const;

private:
    static void showAlert(const QString& message);

    Kind kind_;
    QString path_;
    TextExporter::Look look_;
};
