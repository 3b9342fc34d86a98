// A test fixture with a fresh folder of its own under /tmp (a data folder for the game, say),
// made before each test and removed after it.
//
//   class MyTest : public test::FreshFolderTest<> {};                          // ::testing::Test
//   class MyParamTest : public test::FreshFolderTest<::testing::TestWithParam<int>> {};
//   TEST_F(MyTest, X) { GameProcess game({"--data-dir", dir.string()}); }
//
// A fixture that overrides SetUp or TearDown calls the base's as well.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace nb::test {

template <class Base = ::testing::Test>
class FreshFolderTest : public Base {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/nb_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

} // namespace nb::test
