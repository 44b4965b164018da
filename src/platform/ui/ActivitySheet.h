#pragma once

#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/Image.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace ui {

// The share sheet for a message, pictures and URLs, with the real actions of this
// desktop: copy to the clipboard, save a copy into a folder the user picks, and open
// with the desktop's default application. Whatever leaves the app (the clipboard's
// files, the opened file) is an outgoing copy, never the library's own file. Offered
// are the actions that fit the items and are not excluded.
class ActivitySheet : public ChoiceSheet {
    Q_OBJECT
public:
    static inline const QString activityTypeCopyToPasteboard = QStringLiteral("ui.activity.copyToPasteboard");
    static inline const QString activityTypeSaveToFolder = QStringLiteral("ui.activity.saveToFolder");
    static inline const QString activityTypeOpenWithDefaultApplication = QStringLiteral("ui.activity.openWithDefaultApplication");
    // The desktop has no messaging: never offered, named so that callers can exclude it.
    static inline const QString activityTypeMessage = QStringLiteral("ui.activity.message");

    // The chosen activity (null when the sheet was cancelled) and whether it was done.
    using CompletionWithItemsHandler = std::function<void(const QString& activityType, bool completed)>;

    // A null message stands for no message.
    ActivitySheet(const QString& message, const QList<Image>& images, const QList<QUrl>& urls, QObject* parent = nullptr);

    QStringList excludedActivityTypes() const { return excluded_; }
    void setExcludedActivityTypes(const QStringList& types) { excluded_ = types; }
    void setCompletionWithItemsHandler(CompletionWithItemsHandler handler);

    // The activities the sheet offers, in order.
    QStringList activityTypes() const;
    qreal popoverRowsHeight() const override { return qreal(activityTypes().size()) * rowHeight; }

protected:
    void loadView() override;

private:
    struct Items;
    static QString titleFor(const QString& activityType);

    std::shared_ptr<Items> items_;
    QStringList excluded_;
};

} // namespace ui
