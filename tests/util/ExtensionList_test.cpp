#include "util/ExtensionArray.h"
#include "util/ExtensionList.h"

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
    const Case cases[] = {{-1, 30}, {4, 20}, {3, 10}, {-4, 30}, {0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(EL::RepIdx(a, c.idx), c.repIdx) << c.idx;
    EXPECT_EQ(EL::Last(a, 0), 30);
    EXPECT_EQ(EL::Last(a, 2), 10);
    EXPECT_THROW(EL::Last(a, 3), std::out_of_range);
    EXPECT_THROW(EL::RepIdx(std::vector<int>{}, 0), std::out_of_range);
    EXPECT_THROW(EL::Last(std::vector<int>{}, 0), std::out_of_range);
}

TEST(ExtensionList, ParsingTextLists) {
    EXPECT_EQ(EL::Parse(Texts{"1", "", "3"}, [](const std::string& s) { return std::stoi(s); }),
              (std::vector<int>{1, 3}));
    EXPECT_EQ(EL::RmvNull(Texts{"a", "", "b"}), (Texts{"a", "b"}));
    EXPECT_EQ(EL::RmvSpc(Texts{" ", "a b", ""}), (Texts{"", "ab"}));
    EXPECT_EQ(EL::RmvSpcStr(Texts{"a b", "", " c"}, ";"), "ab;c");
    EXPECT_EQ(EL::TypeCast(std::vector<int>{1, 2}, [](int i) { return i * 0.5f; }),
              (std::vector<float>{0.5f, 1.0f}));
}

TEST(ExtensionList, AddExtendsAListButCopiesAnArray) {
    std::vector<int> list{1};
    EXPECT_EQ(&EL::Add(list, {2, 3}), &list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    const std::vector<int> array{1};
    EXPECT_EQ(ExtensionArray::Add(array, {2, 3}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(array, (std::vector<int>{1}));
}

} // namespace
} // namespace nb
