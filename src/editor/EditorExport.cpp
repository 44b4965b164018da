#include "editor/EditorExport.h"

#include "app/FileManage.h"
#include "editor/TextExporter.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"

using ns::PathString;

EditorExport::EditorExport(const QString& editedFilePath, Kind kind) : kind_(kind)
{
    const QString base = PathString::deletingPathExtension(editedFilePath);
    const QString wanted = ns::StringFormat::with(kind == Kind::Pdf ? QStringLiteral("%@.pdf") : QStringLiteral("%@.jpg"), base);
    path_ = FileManage::newFilePathForCreateFileAtPath(wanted);
}

QString EditorExport::fileName() const
{
    return PathString::lastPathComponent(path_);
}

bool EditorExport::run(const QString& text) const
{
    const bool written = kind_ == Kind::Pdf ? writePdf(text) : writePicture(text);
    if (written)
        showAlert(ns::StringFormat::with(ns::localized("ExportSuccess"), PathString::displayName(fileName())));
    return written;
}

// A text with a lone surrogate has no UTF-8 form: nothing is written.
bool EditorExport::writePdf(const QString& text) const
{
    if (path_.isEmpty() || !QStringView(text).isValidUtf16() || !TextExporter::createPdf(text, path_)) {
        showAlert(ns::localized("ExportFailed"));
        return false;
    }
    return true;
}

bool EditorExport::writePicture(const QString& text) const
{
    bool refused = false;
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    center.addObserver(static_cast<const void*>(this), TextExporter::exportImageSizeTooBigNotification, nullptr,
                       [&refused](const ns::Notification&) { refused = true; });
    const bool written = !path_.isEmpty() && TextExporter::exportImage(path_, text);
    center.removeObserver(static_cast<const void*>(this), TextExporter::exportImageSizeTooBigNotification);
    if (!written && !refused)
        showAlert(ns::localized("ExportFailed"));
    return written;
}

void EditorExport::showAlert(const QString& message)
{
    (new ui::AlertView(QString(), message, nullptr, ns::localized("OK")))->show();
}
