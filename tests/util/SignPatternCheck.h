// Checks a class's full table of sign-pattern constants, listed through the same generator
// macro: the count is 3^k, the names come in n < z < p order, and every component matches its
// letter. A pattern missing from the generator, or a value typed wrong, shows up here.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb::test {

struct SignPattern {
    std::string name;
    std::vector<float> components;
};

inline void ExpectFullSignTable(const std::vector<SignPattern>& table, int letters) {
    int expected = 1;
    for (int i = 0; i < letters; ++i)
        expected *= 3;
    ASSERT_EQ(int(table.size()), expected);
    auto rank = [](const std::string& name) {
        int r = 0;
        for (char c : name)
            r = r * 3 + (c == 'n' ? 0 : c == 'z' ? 1 : 2);
        return r;
    };
    for (int i = 0; i < int(table.size()); ++i) {
        const SignPattern& p = table[size_t(i)];
        ASSERT_EQ(int(p.name.size()), letters) << p.name;
        EXPECT_EQ(rank(p.name), i) << p.name << " out of order";
        for (int c = 0; c < letters; ++c) {
            char letter = p.name[size_t(c)];
            float want = letter == 'n' ? -1.0f : letter == 'z' ? 0.0f : 1.0f;
            EXPECT_EQ(p.components[size_t(c)], want) << p.name << " component " << c;
        }
    }
}

} // namespace nb::test
