/*
 * Checks access to component fields and methods by name, with field values passed as Boxed. The
 * NB_REFLECT list inside a class decides what can be found, and a derived class either extends its
 * base's list through NB_BASE or has none and uses the base's. The tests look up a field or method
 * on a live component, act through it and compare the result with the plain C++ member.
 */
#include "platform/engine.h"
#include "platform/reflection.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

enum class Mode { Off, On, Auto };

class Settings : public Behaviour {
  public:
    float gameTime = 120;
    std::string playerName = "Player";
    Color tint = Color::white;
    // Static, so one value serves all instances and outlives each test's engine.
    static inline int Level = 1;
    // Left out of the list below, which lets a test check that unlisted members are not found.
    int resets = 0;
    void Reset() { ++resets; }

  private:
    Mode mode = Mode::On;
    Vec3 offset{1, 2, 3};
    NB_REFLECT(Settings, NB_FIELD(gameTime) NB_FIELD(playerName) NB_FIELD(tint) NB_FIELD(mode)
                             NB_FIELD(offset) NB_STATIC_FIELD(Level) NB_METHOD(Reset))
};

class MoreSettings : public Settings {
  public:
    bool extra = false;

  private:
    NB_REFLECT(MoreSettings, NB_BASE(Settings) NB_FIELD(extra))
};

// Has no list of its own, so look-ups by name fall back to the one in Settings.
class Inheriting : public Settings {};

TEST(Reflection, FieldsReadAndWriteByNameAsBoxedValues) {
    Engine engine;
    Settings* s = SceneObject::Create("s")->AddComponent<Settings>();
    struct Case {
        const char* name;
        Boxed before, after;
    };
    const Case cases[] = {
        {"gameTime", 120.0f, 90.5f},
        {"playerName", std::string("Player"), std::string("Ann")},
        {"tint", Color::white, Color::red},
        {"mode", int(Mode::On), int(Mode::Auto)}, // enums box as int
        {"offset", Vec3{1, 2, 3}, Vec3{0, 0, 1}},
        {"Level", 1, 4},
    };
    for (const Case& c : cases) {
        const FieldInfo* field = Reflection::FindField(*s, c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->Get(*s), c.before) << c.name;
        field->Set(*s, c.after);
        EXPECT_EQ(Reflection::GetField(*s, c.name), c.after) << c.name;
    }
    EXPECT_EQ(s->gameTime, 90.5f);
    EXPECT_EQ(Settings::Level, 4);
    EXPECT_TRUE(Reflection::FindField(*s, "Level")->isStatic);
    // Level is static and was set to 4 above; the 1 must come back for later runs of this test,
    // whose first check expects it.
    Settings::Level = 1;
}

TEST(Reflection, WrongTypesAndMissingNamesAreProgrammingErrors) {
    Engine engine;
    Settings* s = SceneObject::Create("s")->AddComponent<Settings>();
    EXPECT_THROW(Reflection::SetField(*s, "gameTime", 90), CastError); // an int is not a float
    EXPECT_THROW(Reflection::SetField(*s, "tint", Vec4{}), CastError);
    EXPECT_THROW(Reflection::SetField(*s, "nothing", 1.0f), UsageError);
    EXPECT_EQ(Reflection::FindField(*s, "resets"), nullptr); // not listed
    EXPECT_EQ(Reflection::FindField(*s->transform(), "x"), nullptr);
    try {
        Reflection::SetField(*s, "gameTime", std::string("x"));
    } catch (const CastError& e) {
        EXPECT_NE(std::string(e.what()).find("Settings.gameTime holds a float"), std::string::npos)
            << e.what();
    }
}

TEST(Reflection, DerivedTypesExtendOrInheritTheirBasesList) {
    Engine engine;
    SceneObject* go = SceneObject::Create("s");
    MoreSettings* more = go->AddComponent<MoreSettings>();
    Inheriting* inheriting = go->AddComponent<Inheriting>();
    EXPECT_NE(Reflection::FindField(*more, "extra"), nullptr);
    EXPECT_NE(Reflection::FindField(*more, "gameTime"), nullptr);
    EXPECT_NE(Reflection::FindField(*inheriting, "playerName"), nullptr);
    // resets is not reflected, so the effect of the call is read from the member itself.
    Reflection::FindMethod(*inheriting, "Reset")->Call(*inheriting);
    EXPECT_EQ(inheriting->resets, 1);
    EXPECT_EQ(Reflection::Of<MoreSettings>().name, "MoreSettings");
}

} // namespace
} // namespace nb
