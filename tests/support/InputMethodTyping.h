#pragma once

#include <QString>

class QWidget;

// Typing through an input method, as CJK text and emoji arrive on Linux: the pre-edit
// text grows one unit at a time, then the commit replaces it (and the selection, if any).
void composeThroughInputMethod(QWidget* widget, const QString& preedit);
void commitThroughInputMethod(QWidget* widget, const QString& commit);
void typeThroughInputMethod(QWidget* widget, const QString& preedit, const QString& commit);
