/*
 * Checks that a player's body parts take their colours from the chosen skin and the picked colour,
 * both held as static values on the game controller. The test changes those values, steps one
 * frame and reads the material colour of named parts of the body. Bots are checked to carry no
 * such component.
 */
#include "presentation/fighter_look.h"

#include "combat/fighter_fixture.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FighterTest;

class FighterLookTest : public FighterTest {
  protected:
    static Color ColourOf(Player* player, const char* path) {
        Transform* part = player->transform()->Find(path);
        // A missing part is reported as a failure and yields a default colour, so the test goes on
        // without touching a null pointer. ASSERT_NE would not compile here, as it needs a
        // function returning void.
        EXPECT_NE(part, nullptr) << path;
        return part ? part->sceneObject()->GetComponent<Renderer>()->sharedMaterial()->color() : Color{};
    }
};

// The player wears the skin and colour the game values hold, and a change shows the next frame.
TEST_F(FighterLookTest, ThePlayerWearsTheChosenSkinInThePickedColour) {
    AddController();
    Player* player = Fighter<Player>(true);
    ASSERT_NE(player->GetComponent<FighterLook>(), nullptr);
    Step(); // the game controller's first run loads the stored skin and colour
    EXPECT_EQ(ColourOf(player, "Body/Hips/Spine/Torso"), kDefaultPlayerColor) << "nothing stored";
    const Color blue{0.1f, 0.3f, 0.9f, 1};
    // Set after the first step, because the controller's first run loads the stored values and
    // would overwrite these.
    GameController::PlayerSkinIdx = 0;
    GameController::PlayerColor = blue;
    Step();
    const char* torso = "Body/Hips/Spine/Torso";
    const char* band = "Body/Hips/Spine/Head/Band";
    const char* thigh = "Body/Hips/HipR/Thigh";
    EXPECT_EQ(ColourOf(player, torso), blue) << "Boxer: a shirt in the player's colour";
    // 45 percent of the way to black leaves 55 percent of each channel: (0.1, 0.3, 0.9) becomes
    // (0.055, 0.165, 0.495).
    EXPECT_EQ(ColourOf(player, thigh), Color::Lerp(blue, Color::black, 0.45f));

    struct Case {
        int skin;
        const char* name;
    } cases[] = {{1, "Karate"}, {2, "Knight"}, {3, "Ninja"}, {99, "Boxer"}, {-1, "Boxer"}};
    // The indices 99 and -1 match no skin and must fall back to the Boxer, the same as index 0.
    for (const Case& c : cases) {
        GameController::PlayerSkinIdx = c.skin;
        Step();
        const FighterLook::Skin& skin = FighterLook::SkinAt(c.skin);
        EXPECT_STREQ(skin.name, c.name);
        EXPECT_EQ(ColourOf(player, torso), skin.shirt.Of(blue)) << c.name;
        EXPECT_EQ(ColourOf(player, band), blue) << c.name << ": the band is the player's colour";
    }
    GameController::PlayerSkinIdx = 1;
    Step();
    // Guards the loop above, which would also pass if the shirt of this skin simply repeated the
    // player's colour.
    EXPECT_NE(ColourOf(player, torso), blue) << "a karate gi";
    GameController::PlayerColor = Color::red;
    Step();
    EXPECT_EQ(ColourOf(player, band), Color::red) << "a new colour shows at once";

    Bot* bot = Fighter<Bot>(false, {0, 0, 5});
    EXPECT_EQ(bot->GetComponent<FighterLook>(), nullptr) << "bots keep their own look";
}

} // namespace
} // namespace nb
