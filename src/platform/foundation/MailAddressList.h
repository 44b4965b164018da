#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ns {

// A list of mail addresses as typed into To or Cc, read by the address-list grammar of
// RFC 5322: quoted names may hold commas ("Doe, John" <jd@x.org>), comments in
// parentheses are dropped, a group ("Team: a@x.org, b@x.org;") gives its members. As
// typists do, a ";" may also separate addresses. Each mailbox comes back as
// "Name <local@domain>" or "local@domain", the name unquoted.
class MailAddressList {
public:
    // Nothing, with the reason in `error`, when the text is not such a list.
    static std::optional<QStringList> parse(const QString& text, QString* error = nullptr);
    // The mailboxes as one list to type in, names with special characters quoted, so
    // that parse() reads the same mailboxes back.
    static QString format(const QStringList& mailboxes);
    // The text as a quoted string ("..." with \ and " escaped).
    static QString quoted(const QString& text);
};

} // namespace ns
