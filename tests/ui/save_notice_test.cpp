/*
 * Checks that trouble with the preferences folder raises a banner on the canvas, and that the
 * banner goes by itself after its set time.
 */
#include "ui/save_notice.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "ui/screens_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nb {
namespace {

class SaveNoticeTest : public test::ScreensTest {};

// The store's news reaches the screen: here, the data folder removed during play and made again.
TEST_F(SaveNoticeTest, TheStoresNewsShowsForItsSecondsThenGoes) {
    SceneObject* banner = CreateUiObject("Banner", canvas->transform());
    Text* text = banner->AddComponent<Text>();
    banner->SetActive(false);
    auto* notice = canvas->AddComponent<SaveNotice>();
    notice->banner = banner;
    notice->text = text;
    notice->seconds = 2;

    Prefs::SetInt("Level", 2);
    Frame();
    EXPECT_FALSE(banner->activeSelf()) << "no news, no banner";

    // The loss of the folder is expected here, so the log is kept off stderr while the write below
    // runs into it.
    Log::SetEchoToStderr(false);
    std::filesystem::remove_all(dir_);
    Prefs::SetInt("Level", 3);
    Log::SetEchoToStderr(true);
    Frame();
    ASSERT_TRUE(banner->activeSelf());
    EXPECT_NE(text->text.find("data folder was removed"), std::string::npos) << text->text;
    // Two seconds are 120 frames: 1 + 118 is still inside them, and the 4 below make 123.
    Frame(60 * 2 - 2);
    EXPECT_TRUE(banner->activeSelf()) << "still within its two seconds";
    Frame(4);
    EXPECT_FALSE(banner->activeSelf()) << "gone a few frames after";
}

} // namespace
} // namespace nb
