#include "platform/ui/TextSnapshot.h"

#include <vector>

namespace ui {

TextSnapshot::TextSnapshot(const QString& text) : version_(std::make_shared<Version>())
{
    version_->whole = text;
}

// From the newest version back: each older one undoes the edit that followed it.
QString TextSnapshot::text() const
{
    if (!version_)
        return {};
    std::vector<const Version*> older;
    const Version* version = version_.get();
    for (; version->newer; version = version->newer.get())
        older.push_back(version);
    QString text = version->live ? *version->live : version->whole;
    for (auto it = older.crbegin(); it != older.crend(); ++it)
        text.replace((*it)->from, (*it)->insertedLength, (*it)->removed);
    return text;
}

} // namespace ui
