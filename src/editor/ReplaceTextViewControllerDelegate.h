#pragma once

#include <QString>

// What the replace bar asks of the editor, with the field's text as it stands.
class ReplaceTextViewControllerDelegate {
public:
    virtual ~ReplaceTextViewControllerDelegate() = default;

    virtual void replaceAllSelectedResults(const QString& replacement) = 0;
    virtual void replaceCurrentSelectedResult(const QString& replacement) = 0;
    virtual void replaceSelectedResultDidFinish() = 0;
};
