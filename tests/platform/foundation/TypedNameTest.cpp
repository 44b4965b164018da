/*
 * Tables for TypedName, which judges a string before it is used as a single file name or, with
 * Slash::DividesFolders, as a relative path of folders. The first table checks only the yes-or-no
 * answer of isSafe in both slash modes. The second table checks that check() names the specific
 * Refusal. It fixes which Unicode characters are refused as control, direction or invisible
 * characters, and which joiners and plain direction marks are allowed through.
 */
#include "platform/foundation/TypedName.h"

#include <gtest/gtest.h>

namespace {

using ns::TypedName;

// Expected isSafe answers for one string; in this table only "a/b" gets different answers in the
// two modes.
struct TypedCase {
    QString typed;
    bool safeAsPath;  // "/" divides sub-folders
    bool safeAsName;  // a single name
};

class TypedNames : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNames, StayWhereTheyAreMeantToGo)
{
    const TypedCase& c = GetParam();
    // Streaming the string into the failure message shows which row failed, since the parameter
    // rows carry no label.
    EXPECT_EQ(TypedName::isSafe(c.typed, TypedName::Slash::DividesFolders), c.safeAsPath) << c.typed.toStdString();
    EXPECT_EQ(TypedName::isSafe(c.typed, TypedName::Slash::Refused), c.safeAsName) << c.typed.toStdString();
}

// The rows cover components that are "." or "..", which fail in both modes even though "..." and
// "..x" pass. They also cover lone halves of a UTF-16 surrogate pair at either end of the string,
// and ASCII control bytes including DEL.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNames,
    ::testing::Values(TypedCase{QStringLiteral("notes.txt"), true, true},
                      TypedCase{QStringLiteral("..."), true, true},
                      TypedCase{QStringLiteral("..x"), true, true},
                      TypedCase{QStringLiteral("\U0001F600 caf\u00E9"), true, true},
                      TypedCase{QStringLiteral("a/b"), true, false},
                      TypedCase{QString(), false, false},
                      TypedCase{QStringLiteral("."), false, false},
                      TypedCase{QStringLiteral(".."), false, false},
                      TypedCase{QStringLiteral("/"), false, false},
                      TypedCase{QStringLiteral("a/./b"), false, false},
                      TypedCase{QStringLiteral("a") + QChar(0), false, false},
                      TypedCase{QStringLiteral("a") + QChar(0xDCFF), false, false},
                      TypedCase{QChar(0xD83D) + QStringLiteral("x"), false, false},
                      TypedCase{QStringLiteral("a\x01b"), false, false},
                      TypedCase{QStringLiteral("line\nfeed"), false, false},
                      TypedCase{QStringLiteral("x\x7F"), false, false}));

// One expected verdict: the string, the slash mode it is checked in, and the Refusal it must get,
// where None means the string is accepted.
struct RefusalCase {
    QString typed;
    TypedName::Slash slash;
    TypedName::Refusal refusal;
};

class TypedNameRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TypedNameRefusals, SayWhyANameIsRefused)
{
    const RefusalCase& c = GetParam();
    EXPECT_EQ(TypedName::check(c.typed, c.slash), c.refusal) << c.typed.toStdString();
}

// A run of 'n' exactly TypedName::longestPart characters long; it must pass, and one more
// character must give TooLong.
const QString longestPart = QString(TypedName::longestPart, QLatin1Char('n'));
// Two bytes a letter in UTF-8: 128 of them are 256 bytes.
const QString longInBytes = QString(128, QChar(0x00E9));

// The rows pin the reason given for each flaw. "x/y.txt" gives Slash when slashes are refused but
// None when they divide folders. A ".." component and a lone low surrogate both give NotAllowed.
// The C1 controls U+0085 and U+009B count as ControlCharacter, just as the ASCII ones do. The last
// part of "ok/" plus longInBytes has 128 characters but 256 UTF-8 bytes, and it must be refused as
// TooLong.
INSTANTIATE_TEST_SUITE_P(
    Reasons, TypedNameRefusals,
    ::testing::Values(RefusalCase{QString(), TypedName::Slash::DividesFolders, TypedName::Refusal::Empty},
                      RefusalCase{QStringLiteral("x/y.txt"), TypedName::Slash::Refused, TypedName::Refusal::Slash},
                      RefusalCase{QStringLiteral("x/y.txt"), TypedName::Slash::DividesFolders, TypedName::Refusal::None},
                      RefusalCase{QStringLiteral("\x1B[31mred"), TypedName::Slash::Refused,
                                  TypedName::Refusal::ControlCharacter},
                      RefusalCase{QStringLiteral("tab\tname"), TypedName::Slash::Refused,
                                  TypedName::Refusal::ControlCharacter},
                      RefusalCase{QStringLiteral("a") + QChar(0), TypedName::Slash::Refused,
                                  TypedName::Refusal::ControlCharacter},
                      RefusalCase{longestPart, TypedName::Slash::Refused, TypedName::Refusal::None},
                      RefusalCase{longestPart + QLatin1Char('n'), TypedName::Slash::Refused, TypedName::Refusal::TooLong},
                      RefusalCase{QStringLiteral("ok/") + longInBytes, TypedName::Slash::DividesFolders,
                                  TypedName::Refusal::TooLong},
                      RefusalCase{QStringLiteral("a/../b"), TypedName::Slash::DividesFolders,
                                  TypedName::Refusal::NotAllowed},
                      RefusalCase{QStringLiteral("a") + QChar(0xDC80), TypedName::Slash::Refused,
                                  TypedName::Refusal::NotAllowed},
                      // Names that would not show what they are.
                      RefusalCase{QStringLiteral("next\u0085line"), TypedName::Slash::Refused,
                                  TypedName::Refusal::ControlCharacter},
                      RefusalCase{QStringLiteral("csi\u009B2J"), TypedName::Slash::DividesFolders,
                                  TypedName::Refusal::ControlCharacter},
                      RefusalCase{QStringLiteral("bidi\u202Etxt.exe"), TypedName::Slash::Refused,
                                  TypedName::Refusal::DirectionControl},
                      RefusalCase{QStringLiteral("sub/\u202Aembedded"), TypedName::Slash::DividesFolders,
                                  TypedName::Refusal::DirectionControl},
                      RefusalCase{QStringLiteral("isolate\u2066d\u2069"), TypedName::Slash::Refused,
                                  TypedName::Refusal::DirectionControl},
                      RefusalCase{QStringLiteral("zero\u200Bwidth"), TypedName::Slash::Refused,
                                  TypedName::Refusal::InvisibleCharacter},
                      RefusalCase{QStringLiteral("\uFEFFnotes"), TypedName::Slash::Refused,
                                  TypedName::Refusal::InvisibleCharacter},
                      RefusalCase{QStringLiteral("word\u2060joined"), TypedName::Slash::Refused,
                                  TypedName::Refusal::InvisibleCharacter},
                      // Joiners that scripts and emoji need, and the plain direction marks, stay.
                      RefusalCase{QStringLiteral("\U0001F469\u200D\U0001F4BB"), TypedName::Slash::Refused,
                                  TypedName::Refusal::None},
                      RefusalCase{QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"),
                                  TypedName::Slash::Refused, TypedName::Refusal::None},
                      RefusalCase{QStringLiteral("\u05D0 2\u200F.txt"), TypedName::Slash::Refused,
                                  TypedName::Refusal::None}));

} // namespace
