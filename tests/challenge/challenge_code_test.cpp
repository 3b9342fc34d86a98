/*
 * Checks that a seed, fact set, calm mode and level survive the trip into a short typed code and
 * back, and that a level begun from a code is the one the code names. The codec is tested at two
 * heights: EncodeFields and DecodeFields handle bare numbers, while EncodeCode and DecodeCode add
 * set names and messages for the player. The later tests follow a code from LevelCode::Use through
 * Begin to Current, which work on static state, so their fixture resets RunState around them.
 * Random is global as well, so it is seeded before values are drawn and a failure repeats exactly.
 */
#include "challenge/challenge_code.h"

#include "challenge/fact_sets.h"
#include "challenge/level_code.h"
#include "challenge_fixture.h"
#include "core/practice_round.h"
#include "core/run_state.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace nb {
namespace {

// The shared sets, by their code numbers.
std::vector<std::string> SharedSets() {
    // The order of FactSets() is kept, so an index here is the set's code number. The spare-value
    // test depends on that when it takes the size of this list as the first number without a set.
    std::vector<std::string> shared;
    for (const FactSetRow& row : FactSets())
        if (row.shared) shared.emplace_back(row.id);
    return shared;
}

// Six characters for the first seven shared sets, seven for those after them.
bool InAlphabet(const std::string& code, int setNumber) {
    // Set numbers start at 0, so with seven short sets number 6 is the last to take six characters
    // and number 7 the first to take seven.
    const size_t length = size_t(setNumber < kShortCodeSets ? kCodeLength : kCodeLength + 1);
    return code.size() == length && code.find_first_not_of(kCodeAlphabet) == std::string::npos;
}

TEST(ChallengeCode, EveryFieldValueRoundTripsThroughSixCharactersOfTheAlphabet) {
    // Characters that are easily mistaken for one another are left out. What remains is a prime
    // number of characters, which the check character needs to catch typing errors.
    EXPECT_EQ(kCodeAlphabet.find_first_of("0O1IL"), std::string_view::npos);
    EXPECT_EQ(kCodeAlphabet.size(), 31u);
    Random::InitState(99);
    int count = 0;
    // An ASSERT inside a lambda leaves only the lambda, so count rises just for codes that got
    // past both of them. The set must be a shared one, because the result of CodeNumberOf is
    // dereferenced without a test.
    auto check = [&](const ChallengeCode& code) {
        const std::string text = EncodeCode(code);
        ASSERT_TRUE(InAlphabet(text, *CodeNumberOf(code.set))) << text;
        const DecodedCode read = DecodeCode(text);
        ASSERT_TRUE(read.code) << text << ": " << read.error;
        EXPECT_EQ(*read.code, code) << text;
        EXPECT_TRUE(read.error.empty());
        ++count;
    };
    // Every set, calm and level with a few seeds, the ends of the seed range among them ...
    const std::vector<std::string> shared = SharedSets();
    // The highest seed is kCodeSeeds - 1; kCodeSeeds itself is refused, as a later test shows.
    for (uint32_t seed : {0u, 1u, 2u, kCodeSeeds / 2, kCodeSeeds - 1})
        for (const std::string& set : shared)
            for (bool calm : {false, true})
                for (int level = 1; level <= kCodeMaxLevel; ++level)
                    check({seed, set, calm, level});
    // ... and many values drawn across the whole range.
    for (int i = 0; i < 20000; ++i)
        check({Random::Below(kCodeSeeds), shared[Random::Below(uint32_t(shared.size()))],
               Random::Below(2) == 1, int(Random::Below(kCodeMaxLevel)) + 1});
    // The random draws alone bring 20000, and the grid before them must add at least one more.
    EXPECT_GT(count, 20000);
    EXPECT_GE(kCodeSeeds, 20000u) << "room for many challenges of each set and level";
}

TEST(ChallengeCode, NeighbouringSeedsGiveUnrelatedLookingCodes) {
    // Only the seed differs, and only by one. Without the multiplication by the format's scramble,
    // such neighbours would differ mainly in their last characters; here at least three of the six
    // must change.
    const std::string a = EncodeCode({100, "add10", false, 1}), b = EncodeCode({101, "add10", false, 1});
    int differing = 0;
    for (int i = 0; i < kCodeLength; ++i)
        differing += a[size_t(i)] != b[size_t(i)];
    EXPECT_GE(differing, 3) << a << " " << b;
}

TEST(ChallengeCode, WhatNoCodeCanSayEncodesAsNothing) {
    // Each case spoils one field and leaves the others valid: two names without a code number, a
    // level below 1, a level past the last, and a seed one past the last. A failure therefore
    // points at a single check.
    for (const ChallengeCode& code :
         {ChallengeCode{0, "mistakes", false, 1}, ChallengeCode{0, "times", false, 1},
          ChallengeCode{0, "mixed", false, 0}, ChallengeCode{0, "mixed", false, kCodeMaxLevel + 1},
          ChallengeCode{kCodeSeeds, "mixed", false, 1}}) {
        EXPECT_FALSE(CanEncode(code));
        EXPECT_EQ(EncodeCode(code), "");
    }
}

// Codes printed by earlier games keep their meaning, whatever sets are added since.
TEST(ChallengeCode, KnownCodesKeepTheirSeedSetCalmModeAndLevel) {
    struct Case {
        const char* text;
        ChallengeCode code;
    };
    // These texts are fixed rather than computed. A changed scramble, field order or set number
    // could still round-trip in the other tests, but it would fail here in both directions.
    const Case cases[] = {
        {"MZHB8H", {4181, "mixed", false, 1}},     {"C4DU7M", {0, "mixed", false, 1}},
        {"FRJKGC", {9000, "mixed", false, 4}},     {"EDNRZE", {20000, "add10", false, 2}},
        {"YV3SV7", {777, "sub10", false, 3}},      {"AA5DFW", {777, "sub10", false, 5}},
        {"JMKFCX", {12345, "addsub20", true, 42}}, {"HX9558", {5, "times2-5", false, 1}},
        {"ZTXMH2", {4321, "times6-9", true, 7}},   {"CCM93E", {20654, "division", true, 99}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeCode(c.text).code, c.code) << c.text;
        EXPECT_EQ(EncodeCode(c.code), c.text);
    }
}

// The format's spare values (fields past the last seed, past the last set) hold no code, though
// their check character is right.
TEST(ChallengeCode, ValuesWhoseFieldsAreOutOfRangeAreNoCode) {
    // Builds a code from a raw packed number without going through EncodeFields, which would
    // refuse numbers out of range. It has to follow the real format step by step: scramble,
    // digits, check character.
    auto text = [](const CodeFormat& format, uint64_t fields) {
        uint64_t value = (fields * format.scramble + format.shift) % format.values;
        std::string digits(size_t(format.digits), ' ');
        // Writes the value in base 31 from the last digit to the first. The decrement sits in the
        // condition because i is unsigned and could never be seen below zero.
        for (size_t i = digits.size(); i-- > 0; value /= kCodeAlphabet.size())
            digits[i] = kCodeAlphabet[value % kCodeAlphabet.size()];
        // Weights fall from left to right, for five digits 6, 5, 4, 3, 2, and the check character
        // counts once, so that the whole sum is a multiple of 31. A sum of 40 leaves 9, so the
        // character at index 22 is added. The outer remainder turns 31 into 0 when the sum already
        // divides evenly, which keeps the index inside the alphabet.
        size_t sum = 0;
        for (size_t i = 0; i < digits.size(); ++i)
            sum += kCodeAlphabet.find(digits[i]) * (digits.size() + 1 - i);
        return digits + kCodeAlphabet[(31 - sum % 31) % 31];
    };
    for (const CodeFormat* format : {&CodeFormat::kShort, &CodeFormat::kLong}) {
        // The highest valid number must decode. This proves that the lambda agrees with the real
        // format; otherwise the rejections below could come from a wrong check character and would
        // prove nothing.
        ASSERT_TRUE(DecodeFields(text(*format, format->fields - 1))) << "the last value holds one";
        int spare = 0;
        for (uint64_t fields = format->fields; fields < format->values; ++fields, ++spare)
            ASSERT_FALSE(DecodeFields(text(*format, fields))) << fields;
        // Shows that the loop really ran over a range of spare values.
        EXPECT_GT(spare, 1000);
    }
    // A set the game does not have: the first number past the shared sets.
    const int unknown = int(SharedSets().size());
    // The number fits the format, so the field functions accept it both ways, but DecodeCode finds
    // no set for it and must answer with an error. This needs at least one set number still free;
    // with none left, EncodeFields would return an empty text and the next line would stop the
    // test.
    const std::string code = EncodeFields({1, unknown, false, 1});
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(DecodeFields(code), (CodeFields{1, unknown, false, 1}));
    const DecodedCode read = DecodeCode(code);
    EXPECT_FALSE(read.code) << code;
    EXPECT_FALSE(read.error.empty());
    // One field at a time lies just outside its range, at either end for the set and the level.
    for (const CodeFields& out : {CodeFields{kCodeSeeds, 0, false, 1}, CodeFields{0, -1, false, 1},
                                  CodeFields{0, kShortCodeSets + kLongCodeSets, false, 1},
                                  CodeFields{0, 0, false, 0}, CodeFields{0, 0, false, kCodeMaxLevel + 1}})
        EXPECT_EQ(EncodeFields(out), "");
}

// Sets added after the first seven get seven characters, each set its own range of values.
TEST(ChallengeCode, EverySetNumberRoundTripsAndTheFirstSevenTakeSixCharacters) {
    Random::InitState(3);
    for (int set = 0; set < kShortCodeSets + kLongCodeSets; ++set)
        for (int n = 0; n < 20; ++n) {
            // The first round of each set takes the highest seed, the upper edge of the seed
            // range. Values in braces are evaluated from left to right, so the order of the random
            // draws is fixed.
            const CodeFields f{n == 0 ? kCodeSeeds - 1 : Random::Below(kCodeSeeds), set,
                               Random::Below(2) == 1, int(Random::Below(kCodeMaxLevel)) + 1};
            const std::string text = EncodeFields(f);
            ASSERT_TRUE(InAlphabet(text, set)) << text;
            ASSERT_EQ(DecodeFields(text), f) << text;
        }
}

TEST(ChallengeCode, TypedFormsAreReadAndBadCodesAreRejectedWithTheirReason) {
    const ChallengeCode code{4321, "times6-9", true, 7};
    const std::string text = EncodeCode(code);
    std::string lower = text;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Lower case, outer spaces and a hyphen in the middle must all read as the plain code.
    for (const std::string& typed : {lower, " " + text.substr(0, 3) + "-" + text.substr(3) + " "})
        EXPECT_EQ(DecodeCode(typed).code, code) << typed;

    struct Case {
        std::string typed;
        const char* reason; // a part of the message
    };
    // Two characters are appended for the overlong case because one more would make seven, which
    // is a legal length. The multiplication sign takes two bytes, so its text is six bytes long
    // and has to fail on the sign and not on the length. The last case swaps the check character
    // for one that is sure to differ.
    const Case cases[] = {
        {"", "Type a challenge code"},
        {text.substr(0, 5), " characters; "},
        {text + "23", " characters; "},
        {"HX0K2P", "no 0"},
        {"HXOK2P", "no O"},
        {"HX1K2P", "no 1"},
        {"HXIK2P", "no I"},
        {"HXLK2P", "no L"},
        {"HX#K2P", "no #"},
        {"HX\xc3\x97K2", "such sign"}, // ×, two bytes
        {text.substr(0, 5) + (text[5] == '2' ? "3" : "2"), "check for a typo"},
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
        // DecodeFields is used because these set numbers include ones without a set. DecodeCode
        // would refuse those anyway, and a missed typo would go unnoticed.
        const std::string text =
            EncodeFields({Random::Below(kCodeSeeds), int(Random::Below(kShortCodeSets + kLongCodeSets)),
                          Random::Below(2) == 1, int(Random::Below(kCodeMaxLevel)) + 1});
        for (size_t i = 0; i < text.size(); ++i) {
            // A wrong character moves the weighted sum by its weight times the difference of the
            // two values. Both factors are below 31 and not zero, and 31 is prime, so the sum
            // can't remain a multiple of 31.
            for (char c : kCodeAlphabet) {
                if (c == text[i]) continue;
                std::string typo = text;
                typo[i] = c;
                EXPECT_FALSE(DecodeFields(typo)) << text << " as " << typo;
            }
            // Neighbouring weights differ by one, so a swap moves the sum by the difference of the
            // two characters. Equal neighbours are skipped because swapping them gives the same
            // valid code.
            if (i + 1 < text.size() && text[i] != text[i + 1]) {
                std::string swapped = text;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(DecodeFields(swapped)) << text << " as " << swapped;
            }
        }
    }
}

class LevelCodeTest : public test::ChallengeTest {
  protected:
    // The reset happens while the base fixture's engine and preferences store exist, after its
    // SetUp and before its TearDown, so the state of one run can't reach the next test.
    void SetUp() override {
        ChallengeTest::SetUp();
        RunState::Reset();
    }
    void TearDown() override {
        RunState::Reset();
        ChallengeTest::TearDown();
    }
};

TEST_F(LevelCodeTest, ACodeSetsUpTheNextLevelAndEachLevelNamesItsOwnCode) {
    EXPECT_EQ(LevelCode::Current(), "") << "no level begun";
    const ChallengeCode code{777, "division", true, 5};
    LevelCode::Use(code);
    // A practice round: the player's own stored set, level and calm mode stay as they were.
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), "mixed");
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 1);
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsCalm));
    PracticeRound::Begin();
    ASSERT_TRUE(PracticeRound::Active());
    EXPECT_EQ(PracticeRound::Played().level, 5);
    EXPECT_EQ(PracticeRound::Played().set, "division");
    EXPECT_TRUE(PracticeRound::Played().calm);
    // No level is built in this test, so the fields that Current reads are set by hand.
    GameController::FactSet = "division"; // as the level built from it plays
    GameController::IsCalm = true;

    EXPECT_EQ(LevelCode::Begin(), 777u);
    EXPECT_TRUE(LevelCode::FromCode());
    // The state is saved before InitState overwrites it, then compared with a generator freshly
    // seeded with 777.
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
    EXPECT_EQ(DecodeCode(LevelCode::Current()).code, (ChallengeCode{next, "division", true, 6}));

    GameController::FactSet = "mistakes";
    EXPECT_EQ(LevelCode::Current(), "") << "my mistakes are nobody else's";
    GameController::FactSet = "mixed";
    GameController::Level = kCodeMaxLevel + 1;
    EXPECT_EQ(LevelCode::Current(), "");
}

// What --seed, --level and a lost level mean for the levels a run plays.
TEST_F(LevelCodeTest, ASeededRunPlaysEachLevelAlikeHoweverItGotThereAndATryAgainIsNew) {
    // Plays the given levels as one fresh run. The reset comes first, so the run takes its seed
    // from the generator state set right after it.
    auto run = [](std::vector<int> levels) {
        RunState::Reset();
        Random::InitState(42); // --seed 42
        std::vector<uint32_t> seeds;
        for (int level : levels) {
            ExtensionData::Set(Data::Level, level);
            seeds.push_back(LevelCode::Begin());
        }
        return seeds;
    };
    const std::vector<uint32_t> upward = run({1, 2, 3, 4});
    EXPECT_EQ(run({1, 2, 3, 4}), upward) << "repeatable";
    EXPECT_EQ(run({3}).front(), upward[2]) << "level 3 begun at once (--level 3)";
    // Index 2 is the second attempt at level 2 and index 3 the first attempt at level 3. Only the
    // repeated attempt may differ from the upward run.
    const std::vector<uint32_t> lost = run({1, 2, 2, 3});
    EXPECT_NE(lost[2], upward[1]) << "level 2 again after a loss is another draw";
    EXPECT_EQ(lost[3], upward[2]) << "and level 3 stays what it was";
    EXPECT_EQ(std::set<uint32_t>(upward.begin(), upward.end()).size(), upward.size());
    RunState::Reset();
    Random::InitState(43);
    ExtensionData::Set(Data::Level, 1);
    EXPECT_NE(LevelCode::Begin(), upward[0]) << "another run";
}

// A run's level seeds come from (run seed, level, attempt) alone: no run falls into a cycle of
// levels, nor into the levels of another run. A chain of seeds, each drawn from the level before,
// did: from about level 220 two runs played the same five levels over and over.
TEST(LevelSeeds, AHundredRunsOfTenThousandLevelsNeverShareFourLevelsInARow) {
    constexpr int kRuns = 100, kLevels = 10'000;
    struct Window {
        uint64_t seeds; // four level seeds in a row, as one number
        uint64_t run;
        int level;
    };
    std::vector<Window> windows;
    windows.reserve(size_t(kRuns) * kLevels);
    for (uint64_t run = 1; run <= kRuns; ++run) {
        uint64_t window = 0;
        std::set<uint32_t> distinct;
        for (int level = 1; level <= kLevels; ++level) {
            const uint32_t seed = LevelCode::LevelSeed(run, level, 0);
            ASSERT_LT(seed, kCodeSeeds);
            distinct.insert(seed);
            // Keeps the last four seeds as digits of one number in base kCodeSeeds: the remainder
            // drops the oldest, the product makes room for the newest. In base 10, 1234 followed
            // by 5 gives 234, then 2345. Four digits fit in 64 bits only while kCodeSeeds is at
            // most 65536.
            window = window % (uint64_t(kCodeSeeds) * kCodeSeeds * kCodeSeeds) * kCodeSeeds + seed;
            // Before level 4 the window still has leading zeros instead of four real seeds.
            if (level >= 4) windows.push_back({window, run, level});
        }
        // Some seeds repeat by chance, so fewer than 10,000 distinct ones are normal, but a run
        // caught in a cycle would have only a handful.
        EXPECT_GT(distinct.size(), 7000u) << "run " << run << " keeps to a few levels";
    }
    // Sorting puts equal windows side by side, so one pass finds a repeat among almost a million
    // of them.
    std::sort(windows.begin(), windows.end(),
              [](const Window& a, const Window& b) { return a.seeds < b.seeds; });
    const auto twice = std::adjacent_find(
        windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.seeds == b.seeds; });
    // The message is built only when the check fails, so the end iterator is never dereferenced.
    EXPECT_EQ(twice, windows.end()) << "run " << twice->run << " at level " << twice->level << " and run "
                                    << (twice + 1)->run << " at level " << (twice + 1)->level;
    int sameOnRetry = 0;
    for (int level = 1; level <= 1000; ++level)
        sameOnRetry += LevelCode::LevelSeed(7, level, 0) == LevelCode::LevelSeed(7, level, 1);
    // The seed range is limited, so a few equal draws in a thousand can be chance.
    EXPECT_LE(sameOnRetry, 2) << "a second try is another draw";
}

// With the level's seed, the n-th challenge draws the same action and equation whatever was
// drawn between the challenges.
TEST_F(LevelCodeTest, EachChallengeOfASeededLevelDrawsTheSameWhateverCameBetween) {
    ExtensionData::Set(Data::Level, 3); // every equation drawn at random
    // The global generator is not reseeded between the two calls, so equal results have to come
    // from levelSeed. It is set before the first frame runs.
    auto play = [&](bool drawBetween) {
        MathCompiler* compiler = AddCompiler(20);
        compiler->levelSeed = 4242;
        Frame();
        std::vector<std::pair<GemType, int>> drawn;
        for (int i = 0; i < 30; ++i) {
            compiler->StopAdded();
            drawn.push_back({compiler->curGem, compiler->curLevel});
            // Makes zero to six extra draws, a changing number, so the disturbance can't cancel
            // out over the challenges.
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
    // Two constant sequences would also be equal; this rules them out.
    EXPECT_GT(levels.size(), 8u) << "still drawn at random";
}

} // namespace
} // namespace nb
