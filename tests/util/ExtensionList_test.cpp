/*
 * Checks the list helpers for indexing, text clean-up, element conversion, appending and logging,
 * each against small literal lists. Much of it is about telling close relatives apart: indexing
 * that wraps against indexing that throws, dropping empty texts against stripping spaces, and
 * appending in place against returning a copy. Failures are expected as exceptions, namely
 * std::out_of_range for an impossible index and CastError for an element of the wrong type.
 */
#include "util/ExtensionArray.h"
#include "util/ExtensionList.h"

#include "platform/log.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using EL = ExtensionList;
using Texts = std::vector<std::string>;

TEST(ExtensionList, WrappedAndFromTheEndIndexing) {
    const std::vector<int> a{10, 20, 30};
    struct Case {
        int idx, repIdx;
    };
    // Indices wrap in both directions. With three elements, 4 becomes 1, while -4 % 3 is -1 in C++
    // and needs another 3 added to reach index 2.
    const Case cases[] = {{-1, 30}, {4, 20}, {3, 10}, {-4, 30}, {0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(EL::RepIdx(a, c.idx), c.repIdx) << c.idx;
    // Last counts back from the end, with 0 as the last element, and does not wrap: 3 is already
    // out of range for three elements.
    EXPECT_EQ(EL::Last(a, 0), 30);
    EXPECT_EQ(EL::Last(a, 2), 10);
    EXPECT_THROW(EL::Last(a, 3), std::out_of_range);
    // An empty list has no index to wrap to, and a modulo by its size would divide by zero, so it
    // must throw.
    EXPECT_THROW(EL::RepIdx(std::vector<int>{}, 0), std::out_of_range);
    EXPECT_THROW(EL::Last(std::vector<int>{}, 0), std::out_of_range);
}

TEST(ExtensionList, ParsingTextLists) {
    // Empty texts are skipped before the converter sees them; std::stoi would throw on "".
    EXPECT_EQ(EL::Parse(Texts{"1", "", "3"}, [](const std::string& s) { return std::stoi(s); }),
              (std::vector<int>{1, 3}));
    EXPECT_EQ(EL::RmvNull(Texts{"a", "", "b"}), (Texts{"a", "b"}));
    // RmvSpc strips spaces inside the elements but keeps their number, so " " becomes "" and stays
    // in the list.
    EXPECT_EQ(EL::RmvSpc(Texts{" ", "a b", ""}), (Texts{"", "ab"}));
    // Joining both strips spaces and drops the empty element, so no doubled separator appears.
    EXPECT_EQ(EL::RmvSpcStr(Texts{"a b", "", " c"}, ";"), "ab;c");
    EXPECT_EQ(EL::TypeCast(std::vector<int>{1, 2}, [](int i) { return i * 0.5f; }),
              (std::vector<float>{0.5f, 1.0f}));
}

TEST(ExtensionList, AddExtendsAListButCopiesAnArray) {
    std::vector<int> list{1};
    // Comparing addresses proves that the same list is returned, so calls can be chained without a
    // copy.
    EXPECT_EQ(&EL::Add(list, {2, 3}), &list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    const std::vector<int> array{1};
    EXPECT_EQ(ExtensionArray::Add(array, {2, 3}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(array, (std::vector<int>{1}));
}

// The virtual destructor makes the type polymorphic, which a run-time check of a downcast
// requires.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};
struct Square : Shape {};

TEST(ExtensionList, CheckedTypeCast) {
    Circle c1, c2;
    Square s;
    const std::vector<Shape*> circles{&c1, nullptr, &c2};
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments. Null elements stay null and do not count as a failed cast.
    EXPECT_EQ((EL::TypeCast<Shape*, Circle*>(circles)), (std::vector<Circle*>{&c1, nullptr, &c2}));
    const std::vector<Shape*> mixed{&c1, &s};
    // One element of the wrong type fails the whole conversion; it is not turned into null.
    EXPECT_THROW((EL::TypeCast<Shape*, Circle*>(mixed)), CastError);
    // Number conversion cuts towards zero, so -2.5 becomes -2, not -3.
    EXPECT_EQ((EL::TypeCast<float, int>({1.9f, -2.5f})), (std::vector<int>{1, -2}));
}

TEST(ExtensionList, PrintWritesOneLogLine) {
    std::vector<std::string> lines;
    // The callback holds a reference to lines, so lines is declared first and outlives the
    // subscription.
    ScopedLogSubscription subscription([&](const LogMessage& m) { lines.push_back(m.text); });
    // Echoing is a global setting, switched off while printing and back on before the check, so a
    // failed expectation cannot leave it off.
    Log::SetEchoToStderr(false);
    EL::Print(std::vector<Vec2>{{1, 2}, {0.5f, 0}}, "; ");
    EL::Print(std::vector<std::string>{"a", "b"}, "|");
    Log::SetEchoToStderr(true);
    // Each call yields one message, with the separator only between elements and none at the end.
    EXPECT_EQ(lines, (std::vector<std::string>{"(1, 2); (0.5, 0)", "a|b"}));
}

} // namespace
} // namespace nb
