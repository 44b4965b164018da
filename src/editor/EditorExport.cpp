/*
 * Prepares one export of the edited text to a PDF or a JPEG beside the file. The constructor
 * chooses the path and captures the exporter's current look. write renders the text there and maps
 * the exporter's result onto an outcome. report turns that outcome into an alert or the exporter's
 * own too-tall notice.
 */
#include "editor/EditorExport.h"

#include "app/FileManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"

using ns::PathString;

EditorExport::EditorExport(const QString& editedFilePath, Kind kind) : kind_(kind), look_(TextExporter::currentLook())
{
    const QString base = PathString::deletingPathExtension(editedFilePath);
    // notes.txt becomes notes.pdf or notes.jpg in the same folder; if the path returned for it is
    // empty, write fails.
    const QString wanted = ns::StringFormat::with(kind == Kind::Pdf ? QStringLiteral("%@.pdf") : QStringLiteral("%@.jpg"), base);
    path_ = FileManage::newFilePathForCreateFileAtPath(wanted);
}

QString EditorExport::fileName() const
{
    return PathString::lastPathComponent(path_);
}

// A text with a lone surrogate has no UTF-8 form: nothing is written.
EditorExport::Outcome EditorExport::write(const QString& text, std::stop_token stop) const
{
    if (path_.isEmpty())
        return Outcome::Failed;
    if (kind_ == Kind::Pdf) {
        // Checked first, so createPdf never runs on a text with a lone surrogate; the stop token
        // is passed on to it.
        const bool written = QStringView(text).isValidUtf16() && TextExporter::createPdf(text, path_, look_, stop);
        return written ? Outcome::Written : Outcome::Failed;
    }
    // Any result other than Written or TooTall ends as Failed.
    switch (TextExporter::writePicture(path_, text, look_)) {
    case TextExporter::PictureResult::Written:
        return Outcome::Written;
    case TextExporter::PictureResult::TooTall:
        return Outcome::TooTall;
    case TextExporter::PictureResult::NotWritten:
        break;
    }
    return Outcome::Failed;
}

bool EditorExport::report(Outcome outcome) const
{
    // Only a written file returns true.
    switch (outcome) {
    case Outcome::Written:
        showAlert(ns::StringFormat::with(ns::localized("ExportSuccess"), PathString::displayName(fileName())));
        return true;
    case Outcome::TooTall:
        // The too-tall case shows the exporter's own notice instead of an alert.
        TextExporter::tellPictureTooTall();
        return false;
    case Outcome::Failed:
        showAlert(ns::localized("ExportFailed"));
        return false;
    }
    return false;
}

void EditorExport::showAlert(const QString& message)
{
    (new ui::AlertView(QString(), message, nullptr, ns::localized("OK")))->show();
}
