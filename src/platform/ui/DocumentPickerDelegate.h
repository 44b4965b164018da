#pragma once

#include <QUrl>

namespace ui {

class DocumentPickerViewController;

// What the document picker tells about the user's choice. Both methods are optional.
// Held without ownership.
class DocumentPickerDelegate {
public:
    virtual ~DocumentPickerDelegate() = default;

    // The document the user picked (in import mode the app receives it to copy).
    virtual void didPickDocumentAtURL(DocumentPickerViewController&, const QUrl&) {}
    virtual void documentPickerWasCancelled(DocumentPickerViewController&) {}
};

} // namespace ui
