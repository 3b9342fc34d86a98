/*
 * Tests the typed layer over Prefs, in which each key has a registered default that also fixes its
 * type. Some tests write through ExtensionData and look at the raw entry, while others plant a raw
 * entry and read it through the typed shorthands. Between them they cover defaults, stored text
 * forms, refused types, damaged text and numbers outside their range, along with the warnings
 * these cause. Logged warnings are collected through a scoped subscription and counted.
 */
#include "core/extension_data.h"

#include "core/level_number.h"
#include "core/type_cast.h"
#include "platform/data_dir.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

namespace nb {
namespace {

using TC = ExtensionTypeCast;

// Each test gets an empty store in a folder of its own, and extra keys registered for vector
// and colour values (the shipped registry has none).
class ExtensionDataTest : public ::testing::Test {
  protected:
    // These numbers lie well past the named keys, which run from 0 to 17 in the table below, so
    // they replace none of them.
    static constexpr Data kVec3Key = Data(100), kColorKey = Data(101), kInt2Key = Data(102);

    // The folder is set before any preference is touched, so the store opens there. Each registry
    // entry gives its key both a default and a type.
    void SetUp() override {
        dir_ = test::MakeTempFolder("nb_extension_data_");
        DataDir::Set(dir_);
        DataRegistry()[kVec3Key] = Vec3{0, 0, 0};
        DataRegistry()[kColorKey] = Color{1, 0.5f, 0, 1};
        DataRegistry()[kInt2Key] = Int2{3, -4};
    }
    // The registry is shared by the whole process, so the extra keys have to be taken out again.
    // Prefs is closed before its folder is removed.
    void TearDown() override {
        DataRegistry().erase(kVec3Key);
        DataRegistry().erase(kColorKey);
        DataRegistry().erase(kInt2Key);
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

TEST_F(ExtensionDataTest, EmptyStoreReadsTheRegisteredDefaults) {
    EXPECT_TRUE(TC::B(Data::IsWin));
    EXPECT_EQ(TC::F(Data::Score), 0.0f);
    EXPECT_EQ(TC::F(Data::Best), 0.0f);
    EXPECT_EQ(TC::I(Data::Level), 1);
    EXPECT_EQ(TC::I(Data::Diamond), 0);
    EXPECT_EQ(TC::I(Data::Coin), 0);
    EXPECT_EQ(TC::Str(Data::PlayerName), "Player");
    EXPECT_TRUE(TC::B(Data::IsVibration));
    EXPECT_EQ(TC::I(Data::PlayerSkinIdx), 0);
    EXPECT_EQ(TC::I(Data::LevelIdx), -1);
    EXPECT_FALSE(TC::B(Data::IsTutorialShown));
    EXPECT_TRUE(TC::B(Data::IsSound)) << "sound plays unless the player turns it off";
    EXPECT_FALSE(TC::B(Data::IsMusic));
    EXPECT_EQ(TC::V3(kVec3Key), (Vec3{0, 0, 0})) << "parsed from the default's text";
    EXPECT_EQ(TC::Col(kColorKey), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(TC::V2I(kInt2Key), (Int2{3, -4}));
    // Level was read above through its default, and the store still has no entry for it.
    EXPECT_FALSE(Prefs::HasKey("Level")) << "reading writes nothing";
}

// Every key keeps its value, store name, type and default; the keys added later sit beside them.
TEST_F(ExtensionDataTest, EveryKeyKeepsItsNumberNameTypeAndDefault) {
    // The fallbacks are written in each key's own type: Score has the float 0.0f where Coin has
    // the int 0.
    const struct {
        Data key;
        int value;
        const char* name;
        Boxed fallback;
    } keys[] = {
        {Data::IsWin, 0, "IsWin", true},
        {Data::Score, 1, "Score", 0.0f},
        {Data::Best, 2, "Best", 0.0f},
        {Data::Level, 3, "Level", 1},
        {Data::Diamond, 4, "Diamond", 0},
        {Data::Coin, 5, "Coin", 0},
        {Data::PlayerName, 6, "PlayerName", std::string("Player")},
        {Data::IsVibration, 7, "IsVibration", true},
        {Data::PlayerSkinIdx, 8, "PlayerSkinIdx", 0},
        {Data::LevelIdx, 9, "LevelIdx", -1},
        {Data::IsTutorialShown, 10, "IsTutorialShown", false},
        {Data::IsSound, 11, "IsSound", true},
        {Data::IsMusic, 12, "IsMusic", false},
        {Data::FactSet, 13, "FactSet", std::string("mixed")},
        {Data::Mistakes, 14, "Mistakes", std::string()},
        {Data::IsCalm, 15, "IsCalm", false},
        {Data::PlayerColor, 16, "PlayerColor", Color{244 / 255.0f, 67 / 255.0f, 54 / 255.0f, 1}},
        {Data::IsTipsShown, 17, "IsTipsShown", false},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(int(k.key), k.value) << k.name;
        // The name is the key in the store, so renaming one would leave players' saved values
        // behind under the old name.
        EXPECT_EQ(DataName(k.key), k.name);
        EXPECT_EQ(ExtensionData::Default(k.key), k.fallback) << k.name;
    }
    ExtensionData::Set(Data::IsCalm, true);
    ExtensionData::Set(Data::PlayerColor, Color{0, 0.5f, 1, 1});
    EXPECT_EQ(Prefs::GetInt("IsCalm", 9), 1);
    EXPECT_EQ(Prefs::GetString("PlayerColor", ""), "RGBA(0.000, 0.500, 1.000, 1.000)");
}

// Looks at the raw entries between writing and reading back, because a mistake made the same way
// in both directions would cancel out in a plain round trip.
TEST_F(ExtensionDataTest, SetStoresTheRegisteredRepresentationUnderTheKeyName) {
    ExtensionData::Set(Data::IsWin, false);
    ExtensionData::Set(Data::Score, 12.5f);
    ExtensionData::Set(Data::Best, 30.0f);
    ExtensionData::Set(Data::Level, 5);
    ExtensionData::Set(Data::Diamond, 7);
    ExtensionData::Set(Data::Coin, 25);
    ExtensionData::Set(Data::PlayerName, "Ann");
    ExtensionData::Set(Data::IsVibration, true);
    ExtensionData::Set(Data::PlayerSkinIdx, 2);
    ExtensionData::Set(Data::LevelIdx, 4);
    ExtensionData::Set(Data::IsTutorialShown, true);
    ExtensionData::Set(kVec3Key, Vec3{1.5f, -2, 1.0f / 3.0f});
    ExtensionData::Set(kColorKey, Color{0, 0.25f, 1, 0.5f});
    ExtensionData::Set(kInt2Key, Int2{-1, 9});

    // Each fallback passed here differs from the value expected, such as 9 for a bool stored as 0
    // or 1, so a missing entry cannot pass.
    EXPECT_EQ(Prefs::GetInt("IsWin", 9), 0);
    EXPECT_EQ(Prefs::GetFloat("Score", 0), 12.5f);
    EXPECT_EQ(Prefs::GetFloat("Best", 0), 30.0f);
    EXPECT_EQ(Prefs::GetInt("Level", 0), 5);
    EXPECT_EQ(Prefs::GetInt("Diamond", 0), 7);
    EXPECT_EQ(Prefs::GetInt("Coin", 0), 25);
    EXPECT_EQ(Prefs::GetString("PlayerName", ""), "Ann");
    EXPECT_EQ(Prefs::GetInt("IsVibration", 9), 1);
    EXPECT_EQ(Prefs::GetInt("PlayerSkinIdx", 0), 2);
    EXPECT_EQ(Prefs::GetInt("LevelIdx", 0), 4);
    EXPECT_EQ(Prefs::GetInt("IsTutorialShown", 9), 1);
    // Keys without a name of their own are stored as "Data" and their number. Floats in a vector
    // keep seven digits here, while colour channels are written with three decimals.
    EXPECT_EQ(Prefs::GetString("Data100", ""), "(1.5, -2, 0.3333333)");
    EXPECT_EQ(Prefs::GetString("Data101", ""), "RGBA(0.000, 0.250, 1.000, 0.500)");
    EXPECT_EQ(Prefs::GetString("Data102", ""), "(-1, 9)");

    EXPECT_FALSE(TC::B(Data::IsWin));
    EXPECT_EQ(TC::F(Data::Score), 12.5f);
    EXPECT_EQ(TC::I(Data::Level), 5);
    EXPECT_EQ(TC::Str(Data::PlayerName), "Ann");
    // The stored 0.3333333 parses to a float slightly below 1.0f / 3.0f, so this line relies on
    // Vec3 equality allowing a small difference.
    EXPECT_EQ(TC::V3(kVec3Key), (Vec3{1.5f, -2, 1.0f / 3.0f}));
    // These channels fit in three decimals and come back unchanged; 0.3333 would come back as
    // 0.333.
    EXPECT_EQ(TC::Col(kColorKey), (Color{0, 0.25f, 1, 0.5f}));
    EXPECT_EQ(TC::V2I(kInt2Key), (Int2{-1, 9}));
}

TEST_F(ExtensionDataTest, MissingNameIsStoredAsEmptyText) {
    // Typed as a text pointer, so Set receives a null string and not a bare nullptr.
    const char* noNameField = nullptr;
    ExtensionData::Set(Data::PlayerName, noNameField);
    EXPECT_TRUE(Prefs::HasKey("PlayerName"));
    // An absent entry would read as the default "Player", so the empty result comes from the
    // store.
    EXPECT_EQ(TC::Str(Data::PlayerName), "");
}

TEST_F(ExtensionDataTest, StoredBoolOtherThanOneReadsFalse) {
    // 2 is non-zero and the default is true, yet the result is false: a stored bool has to be
    // exactly 1 to read as true.
    Prefs::SetInt("IsVibration", 2);
    EXPECT_FALSE(TC::B(Data::IsVibration));
    Prefs::SetInt("IsWin", 1);
    EXPECT_TRUE(TC::B(Data::IsWin));
}

TEST_F(ExtensionDataTest, WrongTypesAndUnknownKeys) {
    // No conversion is made between types, not even from int 1 to a bool.
    EXPECT_THROW(ExtensionData::Set(Data::Level, 1.5f), CastError);
    EXPECT_THROW(ExtensionData::Set(Data::IsWin, 1), CastError);
    EXPECT_THROW(ExtensionData::Set(kVec3Key, Vec2{1, 2}), CastError);
    EXPECT_FALSE(Prefs::HasKey("Level")) << "a refused value writes nothing";
    EXPECT_FALSE(Prefs::HasKey("IsWin"));

    // Nothing is stored for these keys, so the requested type is checked against the registered
    // default.
    EXPECT_THROW(ExtensionData::Get<float>(Data::Level), CastError);
    EXPECT_THROW(ExtensionData::Get<int>(Data::IsWin), CastError);
    EXPECT_THROW(ExtensionData::Get<Vec2>(kVec3Key), CastError);

    // A key with no registry entry behaves differently in each direction: Set drops the value
    // without an error, while Get throws because there is no default to go by.
    const Data unregistered = Data(55);
    EXPECT_NO_THROW(ExtensionData::Set(unregistered, 3));
    EXPECT_FALSE(Prefs::HasKey("Data55"));
    EXPECT_THROW(ExtensionData::Get<int>(unregistered), NullError);
}

TEST_F(ExtensionDataTest, DamagedVectorTextFailsAndStaysStored) {
    // The middle component is not a number. The read must fail without replacing the text by the
    // default.
    Prefs::SetString("Data100", "(1, x, 2)");
    EXPECT_THROW(TC::V3(kVec3Key), FormatError);
    EXPECT_EQ(Prefs::GetString("Data100", ""), "(1, x, 2)");
    // Two channels and the closing bracket are missing.
    Prefs::SetString("Data101", "RGBA(1, 0.5");
    EXPECT_THROW(TC::Col(kColorKey), FormatError);
    // A wrong type is reported as such even when the stored text is damaged.
    EXPECT_THROW(ExtensionData::Get<Color>(kVec3Key), CastError);
}

// Stored numbers outside their key's range read as the default, each with one warning.
TEST_F(ExtensionDataTest, StoredNumbersAreReadThroughTheirRange) {
    // Declared before the subscription, so it is destroyed after it and the callback never writes
    // to a dead vector.
    std::vector<std::string> warnings;
    ScopedLogSubscription listen([&](const LogMessage& m) {
        if (m.kind == LogKind::Warning) warnings.push_back(m.text);
    });
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    // When read equals stored the number is in range and no warning is expected; otherwise exactly
    // one is. The loop works the count out from this, so -5 read as 1 needs a warning and
    // kMaxLevel read as itself needs none.
    struct IntCase {
        Data key;
        int stored, read;
    };
    // A number out of range falls back to the default and not to the nearest bound, so kMaxLevel +
    // 1 reads as 1. The cases sit on both sides of the limits: 999 is a valid skin index and 1000
    // is not.
    const IntCase ints[] = {
        {Data::Level, -5, 1},          {Data::Level, 0, 1},
        {Data::Level, INT_MAX, 1},     {Data::Level, kMaxLevel + 1, 1},
        {Data::Level, kMaxLevel, kMaxLevel}, {Data::Level, 1, 1},
        {Data::LevelIdx, -2, -1},      {Data::LevelIdx, INT_MIN, -1},
        {Data::LevelIdx, -1, -1},      {Data::LevelIdx, kMaxLevel - 1, kMaxLevel - 1},
        {Data::Coin, -1, 0},           {Data::Coin, 999'999'999, 999'999'999},
        {Data::Coin, 1'000'000'000, 0}, {Data::Diamond, INT_MIN, 0},
        {Data::PlayerSkinIdx, -1, 0},  {Data::PlayerSkinIdx, 1000, 0},
        {Data::PlayerSkinIdx, 999, 999},
    };
    for (const IntCase& c : ints) {
        // Cleared for each case. No key is given the same stored number twice, since a repeated
        // report would be held back and upset the count.
        warnings.clear();
        Prefs::SetInt(DataName(c.key), c.stored);
        EXPECT_EQ(TC::I(c.key), c.read) << DataName(c.key) << " " << c.stored;
        EXPECT_EQ(warnings.size(), c.read == c.stored ? 0u : 1u) << DataName(c.key) << " " << c.stored;
    }
    struct FloatCase {
        Data key;
        float stored, read;
    };
    // Negative numbers, NaN and both infinities read as 0, while the largest finite float is still
    // accepted.
    const FloatCase floats[] = {
        {Data::Score, -1, 0},  {Data::Score, kNaN, 0},      {Data::Score, kInf, 0},
        {Data::Best, -kInf, 0}, {Data::Best, 2e9f, 2e9f},    {Data::Best, 1e9f, 1e9f},
        {Data::Score, kMaxFloat, kMaxFloat}, // a score saturates there
        {Data::Score, 0, 0},   {Data::Score, 12.5f, 12.5f},
    };
    for (const FloatCase& c : floats) {
        warnings.clear();
        Prefs::SetFloat(DataName(c.key), c.stored);
        EXPECT_EQ(TC::F(c.key), c.read) << DataName(c.key) << " " << c.stored;
        // NaN equals nothing, not even itself, so its case also comes out as one expected warning.
        EXPECT_EQ(warnings.size(), c.read == c.stored ? 0u : 1u) << DataName(c.key) << " " << c.stored;
    }
    EXPECT_EQ(Prefs::GetInt("Level", 0), 1) << "the check reads; it does not rewrite the store";
    // The range is applied on reading only, so an out-of-range value goes into the store as given.
    ExtensionData::Set(Data::Level, -5);
    EXPECT_EQ(Prefs::GetInt("Level", 0), -5) << "Set writes what it is given";
}

TEST_F(ExtensionDataTest, ADamagedValueIsReportedOncePerDataFolder) {
    std::vector<std::string> warnings;
    ScopedLogSubscription listen([&](const LogMessage& m) {
        if (m.kind == LogKind::Warning) warnings.push_back(m.text);
    });
    // The same bad value is read three times in one folder and reported once.
    Prefs::SetInt("Level", -5);
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(TC::I(Data::Level), 1);
    ASSERT_EQ(warnings.size(), 1u) << "every challenge reads the level again";
    EXPECT_EQ(warnings[0], "ExtensionData: the stored Level -5 is outside 1..1000000; 1 is used instead");
    Prefs::SetInt("Level", -6);
    EXPECT_EQ(TC::I(Data::Level), 1);
    EXPECT_EQ(warnings.size(), 2u) << "another value is another report";

    // The same -5 as before, now in a second folder, is reported again, so the record of past
    // reports depends on the folder as well as the value. The new folder lies inside dir_, so
    // TearDown removes it too.
    DataDir::Set(dir_ / "other");
    Prefs::SetInt("Level", -5);
    EXPECT_EQ(TC::I(Data::Level), 1);
    EXPECT_EQ(warnings.size(), 3u) << "another store is reported on its own";
}

} // namespace
} // namespace nb
