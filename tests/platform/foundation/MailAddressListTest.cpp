/*
 * Checks MailAddressList::parse on address lists as a user would type them. The readable cases
 * give their mailboxes in order, and the unreadable ones are refused with a reason containing a
 * given phrase. The cases cover quoted names with commas, comments in parentheses, groups ended by
 * ";", bare and bracketed addresses, domain literals and non-ASCII names. A last test checks that
 * format's output parses back to the same mailboxes.
 */
#include "platform/foundation/MailAddressList.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using ns::MailAddressList;

struct ListCase {
    const char* typed;
    QStringList mailboxes;
};

// Google Test uses this to show a failing parameter, here as just the typed text.
void PrintTo(const ListCase& list, std::ostream* os) { *os << list.typed; }

class ReadableAddressLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(ReadableAddressLists, GiveTheirMailboxes)
{
    QString error;
    const std::optional<QStringList> read = MailAddressList::parse(QString::fromUtf8(GetParam().typed), &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    EXPECT_EQ(*read, GetParam().mailboxes);
}

// The cases show the output rules. Comments and the space around @ are dropped. A display name
// loses its quotes, while a quoted local part keeps its own. Groups are flattened without their
// names, and an empty group gives nothing. A bare address in brackets loses the brackets, and ";"
// also separates entries.
INSTANTIATE_TEST_SUITE_P(
    Lists, ReadableAddressLists,
    ::testing::Values(
        ListCase{"", {}}, ListCase{" , ", {}}, ListCase{"ann@example.org", {"ann@example.org"}},
        ListCase{"\"Doe, John\" <jd@x.org>", {"Doe, John <jd@x.org>"}},
        ListCase{"\"Doe, John\" <jd@x.org>, ann@example.org", {"Doe, John <jd@x.org>", "ann@example.org"}},
        ListCase{"John Q. Public <jqp@example.com>", {"John Q. Public <jqp@example.com>"}},
        ListCase{"jd@x.org (John Doe), (note) ann (at home) @ example.org", {"jd@x.org", "ann@example.org"}},
        ListCase{"Pete(A nice \\) chap) <pete(his account)@silly.test(his host)>", {"Pete <pete@silly.test>"}},
        ListCase{"Team: a@x.org, \"B, the second\" <b@x.org>;, c@x.org", {"a@x.org", "B, the second <b@x.org>", "c@x.org"}},
        ListCase{"undisclosed-recipients:;", {}},
        ListCase{"\"quoted \\\"local\\\"\"@x.org", {"\"quoted \\\"local\\\"\"@x.org"}},
        ListCase{"<bare@x.org>; ops@[192.0.2.1]", {"bare@x.org", "ops@[192.0.2.1]"}},
        ListCase{"Jörg Brückner <joerg@example.de>", {"Jörg Brückner <joerg@example.de>"}}));

struct RefusedCase {
    const char* typed;
    // Matched with contains, so only a piece of the message needs to appear.
    const char* told;  // a piece of the reason
};

void PrintTo(const RefusedCase& refused, std::ostream* os) { *os << refused.typed; }

class UnreadableAddressLists : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(UnreadableAddressLists, AreRefusedWithAReason)
{
    QString error;
    EXPECT_FALSE(MailAddressList::parse(QString::fromUtf8(GetParam().typed), &error).has_value());
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().told))) << error.toStdString();
}

// In the first case the unquoted comma splits the entry, so "Doe" alone is refused as an address.
INSTANTIATE_TEST_SUITE_P(
    Lists, UnreadableAddressLists,
    ::testing::Values(RefusedCase{"Doe, John <jd@x.org>", "“Doe” is not a mail address"},
                      RefusedCase{"just a name", "“just a name” is not a mail address"},
                      RefusedCase{"\"Doe, John <jd@x.org>", "quotation mark is not closed"},
                      RefusedCase{"John <jd@x.org", "“>” is missing"},
                      RefusedCase{"jd@x.org (John", "comment in parentheses is not closed"},
                      RefusedCase{"Team: a@x.org, b@x.org", "not ended by “;”"},
                      RefusedCase{"a@x.org b@x.org", "comma is missing"},
                      RefusedCase{"a@", "no valid domain"}, RefusedCase{"a@x..org", "no valid domain"},
                      RefusedCase{"@x.org", "“@x.org” has no valid name before its @"}));

TEST(MailAddressList, WhatItFormatsReadsBackTheSame)
{
    const QStringList mailboxes{"Doe, John <jd@x.org>", "ann@example.org", "Say \"Hi\" (now) <hi@x.org>",
                                "\"Already, quoted\" <q@x.org>", "Plain Name <p@x.org>"};
    // Names with commas, quotes or parentheses must come out of format quoted, or the parse would
    // split them or drop parts of them.
    const std::optional<QStringList> read = MailAddressList::parse(MailAddressList::format(mailboxes));
    ASSERT_TRUE(read.has_value()) << MailAddressList::format(mailboxes).toStdString();
    // The only change expected is that an already quoted name comes back without quotes, as parse
    // gives every display name.
    EXPECT_EQ(*read, (QStringList{"Doe, John <jd@x.org>", "ann@example.org", "Say \"Hi\" (now) <hi@x.org>",
                                  "Already, quoted <q@x.org>", "Plain Name <p@x.org>"}));
}

} // namespace
