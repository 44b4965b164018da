#include "platform/foundation/TypedName.h"

#include <gtest/gtest.h>

namespace {

using ns::TypedName;

struct TypedCase {
    QString typed;
    bool safeAsPath;  // "/" divides sub-folders
    bool safeAsName;  // a single name
};

class TypedNames : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNames, StayWhereTheyAreMeantToGo)
{
    const TypedCase& c = GetParam();
    EXPECT_EQ(TypedName::isSafe(c.typed, TypedName::Slash::DividesFolders), c.safeAsPath) << c.typed.toStdString();
    EXPECT_EQ(TypedName::isSafe(c.typed, TypedName::Slash::Refused), c.safeAsName) << c.typed.toStdString();
}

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
                      TypedCase{QChar(0xD83D) + QStringLiteral("x"), false, false}));

} // namespace
