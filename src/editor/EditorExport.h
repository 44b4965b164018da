#pragma once

#include <QString>

// One run of the editor's Export: the free name "<file>.pdf" or "<file>.jpg" beside the
// edited file (built from the file name's own bytes, without its extension), the write
// through the exporter, and the alert that tells the user how it went. A picture too
// tall to make is told by the editor, which observes the exporter's notification.
class EditorExport {
public:
    enum class Kind { Pdf, Picture };

    EditorExport(const QString& editedFilePath, Kind kind);

    QString path() const { return path_; }
    QString fileName() const;

    // Writes the text and shows the result; true when the file is on disk.
    [[nodiscard]] bool run(const QString& text) const;

private:
    [[nodiscard]] bool writePdf(const QString& text) const;
    [[nodiscard]] bool writePicture(const QString& text) const;
    static void showAlert(const QString& message);

    Kind kind_;
    QString path_;
};
