#pragma once

#include <QByteArray>
#include <QString>

// A compact JSON object of string members written in the order they are added (a
// service that reads its body as it comes sees them in that order).
class OrderedJsonObject {
public:
    void append(const QString& name, const QString& value);
    // "{...}" as UTF-8, without blanks.
    QByteArray toJson() const;

private:
    static QByteArray quoted(const QString& text);

    QByteArray members_;
};
