#include "platform/foundation/PathString.h"

namespace ns {

QString PathString::withoutTrailingSlashes(const QString& path)
{
    qsizetype end = path.size();
    while (end > 1 && path[end - 1] == QLatin1Char('/'))
        --end;
    return path.left(end);
}

QString PathString::lastPathComponent(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

qsizetype PathString::extensionDot(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype componentStart = trimmed.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = trimmed.lastIndexOf(QLatin1Char('.'));
    return dot > componentStart ? dot : -1;
}

QString PathString::pathExtension(const QString& path)
{
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? QString(QLatin1String("")) : withoutTrailingSlashes(path).mid(dot + 1);
}

QString PathString::deletingPathExtension(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? trimmed : trimmed.left(dot);
}

QString PathString::appendingPathComponent(const QString& path, const QString& component)
{
    qsizetype start = 0;
    while (start < component.size() && component[start] == QLatin1Char('/'))
        ++start;
    const QString tail = withoutTrailingSlashes(component.mid(start));
    if (path.isEmpty())
        return tail;
    const QString head = withoutTrailingSlashes(path);
    if (tail.isEmpty())
        return head;
    return head.endsWith(QLatin1Char('/')) ? head + tail : head + QLatin1Char('/') + tail;
}

} // namespace ns
