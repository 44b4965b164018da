#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The platform's uniform type identifiers ("public.plain-text") as file name patterns
// for the file dialog that stands in for the document picker. A broad type ("public.text",
// "public.image") takes the patterns of the narrower ones it covers here; an identifier
// the table does not know adds nothing.
class DocumentPickerTypes {
public:
    DocumentPickerTypes() = delete;

    // The patterns of all the types ("*.txt"), each once, in the order first met.
    static QStringList namePatterns(const QStringList& documentTypes);
    // Whether one of those patterns matches the file name, ignoring case as the dialog does.
    static bool accepts(const QStringList& documentTypes, const QString& fileName);
    // The filter line of the file dialog: "Documents (*.txt *.md ...)", under another
    // name when given.
    static QString nameFilter(const QStringList& documentTypes, const QString& name = QStringLiteral("Documents"));
    // The patterns of one identifier; empty for one the table does not know.
    static QStringList patternsOf(const QString& documentType);
};

} // namespace ui
