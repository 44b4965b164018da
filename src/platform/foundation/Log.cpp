#include "platform/foundation/Log.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

#include <cstdio>

namespace ns {

namespace {

// One line whatever a name holds: control characters (an escape sequence, a line feed)
// are written as \xNN; C1 ones too, as some terminals take U+009B as the start of a sequence.
QString escaped(const QString& message)
{
    QString text;
    text.reserve(message.size());
    for (const QChar c : message) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            text += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

} // namespace

QString Log::formatLine(const QString& date, const char* sourceFile, int line, const QString& message)
{
    const QString fileName = QFileInfo(QString::fromUtf8(sourceFile)).fileName();
    return QStringLiteral("%1 <%2:(%3)>: %4").arg(date, fileName, QString::number(line), escaped(message));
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
