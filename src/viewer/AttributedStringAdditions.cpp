#include "viewer/AttributedStringAdditions.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// The string as a document, run by run in its fonts, laid out in the width.
void fill(QTextDocument& document, const ui::AttributedString& string, qreal width)
{
    document.setDocumentMargin(0);
    document.setTextWidth(width);
    QTextCursor cursor(&document);
    for (const ui::AttributedString::Run& run : string.runs()) {
        QTextCharFormat format;
        if (run.attributes.font)
            format.setFont(*run.attributes.font);
        cursor.insertText(string.string().mid(run.range.location, run.range.length), format);
    }
}

} // namespace

std::optional<ui::AttributedString> AttributedStringAdditions::attributedStringWithString(const QString& string)
{
    if (string.isNull())
        return std::nullopt;
    return ui::AttributedString(string);
}

std::optional<ui::AttributedString>
AttributedStringAdditions::attributedStringWithAttributedString(const ui::AttributedString* string)
{
    if (!string)
        return std::nullopt;
    return *string;
}

QSizeF AttributedStringAdditions::sizeConstrainedToSize(const ui::AttributedString& string, const QSizeF& size,
                                                        ns::Range* fitRange)
{
    QTextDocument document;
    fill(document, string, size.width());
    qreal usedWidth = 0;
    qreal usedHeight = 0;
    qsizetype fitted = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const qreal bottom = origin.y() + line.rect().bottom();
            if (bottom > size.height())
                break;
            usedWidth = qMax(usedWidth, qMin(line.naturalTextWidth(), size.width()));
            usedHeight = bottom;
            fitted = block.position() + line.textStart() + line.textLength();
        }
    }
    if (fitRange) {
        // A block's separator counts with the line before it.
        const qsizetype withBreak = fitted < string.length() && string.string().at(fitted) == QLatin1Char('\n') ? 1 : 0;
        *fitRange = {0, qMin(string.length(), fitted + withBreak)};
    }
    return QSizeF(std::floor(usedWidth + 1), std::floor(usedHeight + 1));
}
