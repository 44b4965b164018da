#include "platform/foundation/Log.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

#include <cstdio>

namespace ns {

QString Log::formatLine(const QString& date, const char* sourceFile, int line, const QString& message)
{
    const QString fileName = QFileInfo(QString::fromUtf8(sourceFile)).fileName();
    return QStringLiteral("%1 <%2:(%3)>: %4").arg(date, fileName, QString::number(line), message);
}

void Log::write(const char* sourceFile, int line, const QString& message)
{
    static QMutex mutex;
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QByteArray text = formatLine(date, sourceFile, line, message).toUtf8();
    QMutexLocker lock(&mutex);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace ns
