// A headless engine with an empty preferences store in a folder of its own, input polled each
// frame, game values scrambled (so tests see what the first run writes) and recording links.
#pragma once

#include "core/game_controller.h"
#include "core/game_links.h"
#include "platform/data_dir.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace nb::test {

// Writes every request as one line of text, e.g. "HudLevelBar 4 0 0 '' 1".
class RecordingLinks : public GameLinks {
  public:
    // Lines stand in call order, so a test can check the sequence of requests as well as their
    // values.
    std::vector<std::string> calls;
    // What GetDatas hands back; empty unless a test fills it.
    LeaderBoardList rows;
    // Optional hook that lets a test act in the middle of a Replay request.
    std::function<void(float)> onReplay;

    void HudScore(float score) override { Add("HudScore", score); }
    void HudBest(float best) override { Add("HudBest", best); }
    void HudCoin(int coin) override { Add("HudCoin", coin); }
    void HudDiamond(int diamond) override { Add("HudDiamond", diamond); }
    void HudKills(int kills) override { Add("HudKills", kills); }
    void HudLife(int life) override { Add("HudLife", life); }
    void HudLevelBar(int level, float score, float best, const std::string& text, int stage) override {
        // The quotes keep an empty text visible and mark where a text with spaces ends.
        Add("HudLevelBar", level, score, best, "'" + text + "'", stage);
    }
    void ShowHud() override { Add("ShowHud"); }
    void Resume(float time) override { Add("Resume", time); }
    void NewBest(float time, float score, int level, const LeaderBoardList& datas) override {
        Add("NewBest", time, score, level, Rows(datas));
    }
    void GameOver(float time, float score, float best, int level, const LeaderBoardList& datas,
                  bool isComplete) override {
        Add("GameOver", time, score, best, level, Rows(datas), isComplete);
    }
    void LevelCompleted(float time, int level, const LeaderBoardList& datas) override {
        Add("LevelCompleted", time, level, Rows(datas));
    }
    void Replay(float time) override {
        Add("Replay", time);
        // Runs after the line is recorded, so anything the hook causes appears later in calls. An
        // empty hook is skipped.
        if (onReplay) onReplay(time);
    }
    void InstantiateBots(int count) override { Add("InstantiateBots", count); }
    LeaderBoardList GetDatas() override {
        Add("GetDatas");
        return rows;
    }
    void SetDatas() override { Add("SetDatas"); }
    void RemoveNames() override { Add("RemoveNames"); }

  private:
    // Only the number of rows is recorded, so three rows give "rows:3" whatever they contain.
    std::string Rows(const LeaderBoardList& datas) { return "rows:" + std::to_string(datas.size()); }
    // Joins the name and the arguments with single spaces, in order. Bools come out as true or
    // false, and floats in the stream's default form, so 2.0f is written as "2" and 2.5f as "2.5".
    // With no arguments the line is the bare name.
    template <class... Args> void Add(const char* name, const Args&... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << std::boolalpha << args), ...);
        calls.push_back(line.str());
    }
};

class CoreTest : public ::testing::Test {
  protected:
    // The data folder is set before the engine is made, so preferences opened from then on land in
    // the temporary folder.
    void SetUp() override {
        dir_ = test::MakeTempFolder("nb_core_");
        DataDir::Set(dir_);
        Input::Reset();
        engine_ = std::make_unique<Engine>();
        links_ = std::make_shared<RecordingLinks>();
        GameController::SetLinks(links_);

        // These values are static and outlive a test, so each one is set again here; otherwise a
        // test would start with what the last one left.
        GameController::State = GameState::Shifting;
        GameController::Score = -1;
        GameController::GameTime = -1;
        GameController::Level = -1;
        GameController::Diamond = -1;
        GameController::Coin = -1;
        GameController::Kills = -1;
        GameController::Life = -1;
        GameController::PlayerSkinIdx = -1;
        GameController::IsVibration = false;
        GameController::IsSound = true;
        GameController::IsMusic = false;
    }
    // The engine goes first, while the links and the store are still in place. Prefs is closed
    // before the data folder is reset and the files are deleted.
    void TearDown() override {
        engine_.reset();
        GameController::SetLinks(nullptr);
        Input::Reset();
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir_);
    }

    // Left to each test to call, so it can fill the store or the rows beforehand.
    GameController* AddController() {
        return SceneObject::Create("GameController")->AddComponent<GameController>();
    }
    // Steps are a fixed 1/60 s, so Frame(30) is half a second of game time.
    void Frame(int frames = 1) { engine_->RunFrames(frames, 1 / 60.0f); }
    // Press and release are both fed before the next frame, at the same point, so the test must
    // run a frame for them to be noticed.
    void Tap() {
        Input::FeedPointerDown({10, 10});
        Input::FeedPointerUp({10, 10});
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    // Shared with GameController, so the recorded calls stay readable here.
    std::shared_ptr<RecordingLinks> links_;
};

} // namespace nb::test
