#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// The short notice that tells how an autosave went: white text on a half-dark rounded
// box. The editor sizes it, slides it in and out and removes it.
class AutoSaveView : public ui::View {
    Q_OBJECT
public:
    explicit AutoSaveView(const QRectF& frame = QRectF());

    ui::View* backgroundView() const { return backgroundView_; }
    ui::Label* resultLabel() const { return resultLabel_; }

    // Builds the notice inside the present frame and shows the text. The text sits in
    // the lower two thirds, the part that shows when the editor slides the notice in.
    void loadText(const QString& text);

private:
    QPointer<ui::View> backgroundView_;
    QPointer<ui::Label> resultLabel_;
};
