#include "challenge/challenge_code.h"

#include "challenge/level_code.h"
#include "core/practice_round.h"
#include "challenge_fixture.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace nb {
namespace {

bool InAlphabet(const std::string& code) {
    return code.size() == size_t(kCodeLength) && code.find_first_not_of(kCodeAlphabet) == std::string::npos;
}

TEST(ChallengeCode, EveryFieldValueRoundTripsThroughSixCharactersOfTheAlphabet) {
    EXPECT_EQ(kCodeAlphabet.find_first_of("0O1IL"), std::string_view::npos);
    EXPECT_EQ(kCodeAlphabet.size(), 31u);
    Random::InitState(99);
    int count = 0;
    auto check = [&](const ChallengeCode& code) {
        const std::string text = EncodeCode(code);
        ASSERT_TRUE(InAlphabet(text)) << text;
        const DecodedCode read = DecodeCode(text);
        ASSERT_TRUE(read.code) << text << ": " << read.error;
        EXPECT_EQ(*read.code, code) << text;
        EXPECT_TRUE(read.error.empty());
        ++count;
    };
    // Every set, calm and level with a few seeds, the ends of the seed range among them ...
    for (uint32_t seed : {0u, 1u, 2u, kCodeSeeds / 2, kCodeSeeds - 1})
        for (int set = 0; set < kSharedFactSetCount; ++set)
            for (bool calm : {false, true})
                for (int level = 1; level <= kCodeMaxLevel; ++level)
                    check({seed, FactSet(set), calm, level});
    // ... and many values drawn across the whole range.
    for (int i = 0; i < 20000; ++i)
        check({Random::Below(kCodeSeeds), FactSet(Random::Below(kSharedFactSetCount)), Random::Below(2) == 1,
               int(Random::Below(kCodeMaxLevel)) + 1});
    EXPECT_GT(count, 20000);
    EXPECT_GE(kCodeSeeds, 20000u) << "room for many challenges of each set and level";
}

TEST(ChallengeCode, NeighbouringSeedsGiveUnrelatedLookingCodes) {
    const std::string a = EncodeCode({100, FactSet::Add10, false, 1}),
                      b = EncodeCode({101, FactSet::Add10, false, 1});
    int differing = 0;
    for (int i = 0; i < kCodeLength; ++i)
        differing += a[size_t(i)] != b[size_t(i)];
    EXPECT_GE(differing, 3) << a << " " << b;
}

TEST(ChallengeCode, WhatNoCodeCanSayEncodesAsNothing) {
    for (const ChallengeCode& code :
         {ChallengeCode{0, FactSet::Mistakes, false, 1}, ChallengeCode{0, FactSet(-1), false, 1},
          ChallengeCode{0, FactSet::Mixed, false, 0},
          ChallengeCode{0, FactSet::Mixed, false, kCodeMaxLevel + 1},
          ChallengeCode{kCodeSeeds, FactSet::Mixed, false, 1}}) {
        EXPECT_FALSE(CanEncode(code));
        EXPECT_EQ(EncodeCode(code), "");
    }
}

TEST(ChallengeCode, TypedFormsAreReadAndBadCodesAreRejectedWithTheirReason) {
    const ChallengeCode code{4321, FactSet::Times6to9, true, 7};
    const std::string text = EncodeCode(code);
    std::string lower = text;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& typed : {lower, " " + text.substr(0, 3) + "-" + text.substr(3) + " "})
        EXPECT_EQ(DecodeCode(typed).code, code) << typed;

    struct Case {
        std::string typed;
        const char* reason; // a part of the message
    };
    const Case cases[] = {
        {"", "Type a challenge code"},
        {text.substr(0, 5), "6 characters"},
        {text + "2", "6 characters"},
        {"HX0K2P", "no 0"},
        {"HXOK2P", "no O"},
        {"HX1K2P", "no 1"},
        {"HXIK2P", "no I"},
        {"HXLK2P", "no L"},
        {"HX#K2P", "no #"},
        {"HX\xc3\x97K2", "such sign"}, // ×, two bytes
    };
    for (const Case& c : cases) {
        const DecodedCode read = DecodeCode(c.typed);
        EXPECT_FALSE(read.code) << c.typed;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.typed << ": " << read.error;
    }
}

TEST(ChallengeCode, EveryMistypedCharacterAndEverySwapOfNeighboursIsCaught) {
    Random::InitState(5);
    for (int n = 0; n < 200; ++n) {
        const std::string text =
            EncodeCode({Random::Below(kCodeSeeds), FactSet(Random::Below(kSharedFactSetCount)),
                        Random::Below(2) == 1, int(Random::Below(kCodeMaxLevel)) + 1});
        for (size_t i = 0; i < text.size(); ++i) {
            for (char c : kCodeAlphabet) {
                if (c == text[i]) continue;
                std::string typo = text;
                typo[i] = c;
                const DecodedCode read = DecodeCode(typo);
                EXPECT_FALSE(read.code) << text << " as " << typo;
                EXPECT_NE(read.error.find("check for a typo"), std::string::npos) << read.error;
            }
            if (i + 1 < text.size() && text[i] != text[i + 1]) {
                std::string swapped = text;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(DecodeCode(swapped).code) << text << " as " << swapped;
            }
        }
    }
}

class LevelCodeTest : public test::ChallengeTest {
  protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        LevelCode::Reset();
        GameController::IsCalm = false;
        GameController::FactSet = 0;
    }
    void TearDown() override {
        LevelCode::Reset();
        GameController::IsCalm = false;
        GameController::FactSet = 0;
        ChallengeTest::TearDown();
    }
};

TEST_F(LevelCodeTest, ACodeSetsUpTheNextLevelAndEachLevelNamesItsOwnCode) {
    EXPECT_EQ(LevelCode::Current(), "") << "no level begun";
    const ChallengeCode code{777, FactSet::Division, true, 5};
    LevelCode::Use(code);
    // A practice round: the player's own stored set, level and calm mode stay as they were.
    EXPECT_EQ(ExtensionData::Get<int>(Data::FactSet), int(FactSet::Mixed));
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 1);
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsCalm));
    PracticeRound::Begin();
    ASSERT_TRUE(PracticeRound::Active());
    EXPECT_EQ(PracticeRound::Played().level, 5);
    EXPECT_EQ(PracticeRound::Played().set, int(FactSet::Division));
    EXPECT_TRUE(PracticeRound::Played().calm);
    GameController::FactSet = int(FactSet::Division); // as the level built from it plays
    GameController::IsCalm = true;

    EXPECT_EQ(LevelCode::Begin(), 777u);
    EXPECT_TRUE(LevelCode::FromCode());
    Random::State afterBegin = Random::GetState();
    Random::InitState(777);
    EXPECT_EQ(afterBegin, Random::GetState()) << "the generator starts from the seed";
    GameController::Level = 5;
    EXPECT_EQ(LevelCode::Current(), EncodeCode(code));

    // The next level draws its seed, which its own code then names.
    const uint32_t next = LevelCode::Begin();
    EXPECT_FALSE(LevelCode::FromCode());
    EXPECT_LT(next, kCodeSeeds);
    GameController::Level = 6;
    EXPECT_EQ(DecodeCode(LevelCode::Current()).code, (ChallengeCode{next, FactSet::Division, true, 6}));

    GameController::FactSet = int(FactSet::Mistakes);
    EXPECT_EQ(LevelCode::Current(), "") << "my mistakes are nobody else's";
    GameController::FactSet = int(FactSet::Mixed);
    GameController::Level = kCodeMaxLevel + 1;
    EXPECT_EQ(LevelCode::Current(), "");
}

// With the level's seed, the n-th challenge draws the same action and equation whatever was
// drawn between the challenges.
TEST_F(LevelCodeTest, EachChallengeOfASeededLevelDrawsTheSameWhateverCameBetween) {
    ExtensionData::Set(Data::Level, 3); // every equation drawn at random
    auto play = [&](bool drawBetween) {
        MathCompiler* compiler = AddCompiler(20);
        compiler->levelSeed = 4242;
        Frame();
        std::vector<std::pair<GemType, int>> drawn;
        for (int i = 0; i < 30; ++i) {
            compiler->StopAdded();
            drawn.push_back({compiler->curGem, compiler->curLevel});
            if (drawBetween)
                for (int k = 0; k < i % 7; ++k)
                    Random::NextU32();
        }
        DestroyImmediate(compiler->go());
        return drawn;
    };
    const auto quiet = play(false), busy = play(true);
    EXPECT_EQ(quiet, busy);
    std::set<int> levels;
    for (const auto& [gem, level] : quiet)
        levels.insert(level);
    EXPECT_GT(levels.size(), 8u) << "still drawn at random";
}

} // namespace
} // namespace nb
