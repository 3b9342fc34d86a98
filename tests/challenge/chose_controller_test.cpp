/*
 * Plays the pointer and the digit keys against a headless engine to check how a number block is
 * picked, carried, taken by the equation's slot or sent back. Input is fed first and takes effect
 * in the next Frame, so the number of frames between two steps is part of what is tested.
 * StopAdded brings up an equation whose answer is 7; a right block then glides in and fires
 * through the board, while a wrong one is refused and flies home. The fixture records cues and
 * vibrations, and GameController::WrongDrops counts the refusals.
 */
#include "challenge/chose_controller.h"

#include "behaviours/tweening.h"
#include "challenge/challenge_fixture.h"
#include "core/sound.h"
#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nb {
namespace {

// This is a layer index; the controller receives it as a mask, 1 << 8.
constexpr int kAnswerLayer = 8;
// Blocks, slot and drag targets share this depth, so a world point projected to the screen and
// followed by a held block leads back to the same point.
constexpr float kDepth = 5.7f;

// Writes into a list that belongs to the fixture. Sound owns the recorder, and TearDown removes it
// while that list still exists.
class CueRecorder : public CuePlayer {
  public:
    explicit CueRecorder(std::vector<Cue>& heard) : heard_(heard) {}
    void Play(Cue cue) override { heard_.push_back(cue); }
    void SetOn(bool) override {}
    void SetMusic(bool) override {}

  private:
    std::vector<Cue>& heard_;
};

// A camera at the origin looking along +z; the camera holder stands ahead of it so that an
// equation placed by the challenge lands at (0, 0, 5.7), its slot at the origin of the root.
class ChoseControllerTest : public test::ChallengeTest {
  protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        Sound::Install(std::make_unique<CueRecorder>(heard));
        auto vibrator = std::make_unique<RecordingVibrator>();
        // The plain pointer is taken before ownership moves to Vibration. It is valid until
        // TearDown installs nullptr.
        vibrations = vibrator.get();
        Vibration::Install(std::move(vibrator));
        GameController::IsVibration = true;
        // These fields are static, so values left by an earlier test have to be overwritten.
        GameController::WrongDrops = 0;
        GameController::State = GameState::Playing;
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        SceneObject* holder = SceneObject::Create("CameraHolder");
        // The challenge adds the subtracted offset to the holder's position. The holder therefore
        // stands at (1.4, -1.525, 27.2), and the equation lands at (0, 0, 5.7).
        holder->transform()->SetPosition(Vec3(0, 0, kDepth) - Vec3(-1.4f, 1.525f, -21.5f));
        compiler = AddCompiler(0);
        compiler->cameraTf = holder->transform();
        // All sixteen entries point to the same template, so whichever level is drawn, the answer
        // is 7. The template is registered for destruction once, inside SlotEquation.
        compiler->allLevels.assign(16, SlotEquation(7));
        chose = SceneObject::Create("ChoseController")->AddComponent<ChoseController>();
        chose->mainCamera = camera;
        chose->answerLayer = 1 << kAnswerLayer;
        // Gives the new components a first frame before a test feeds input.
        Frame();
    }
    void TearDown() override {
        Sound::Install(nullptr);
        Vibration::Install(nullptr);
        ChallengeTest::TearDown();
    }

    // Root (Tweening) > "Text" and "AnswerHolder" (Answer) > "Answer" (slot collider).
    SceneObject* SlotEquation(int value) {
        // The child names matter: Slot finds the collider by the path "AnswerHolder/Answer". The
        // template stays detached, so searches of the scene see only the copy that is in play.
        SceneObject* root = SceneObject::CreateDetached("Eq");
        root->AddComponent<Tweening>();
        root->CreateChild("Text");
        SceneObject* holder = root->CreateChild("AnswerHolder");
        holder->AddComponent<Answer>()->answer = value;
        SceneObject* slot = holder->CreateChild("Answer");
        slot->SetLayer(kAnswerLayer);
        slot->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 2});
        Painted(*slot, "Frame", {1, 0.84f, 0.25f, 1});
        templates.push_back(root);
        return root;
    }
    static MeshRenderer* Painted(SceneObject& parent, const char* name, Color color) {
        SceneObject* face = parent.CreateChild(name);
        face->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
        // Each face gets a material of its own, so a block that turns red or a slot that glows
        // doesn't recolour the others.
        auto material = std::make_shared<Material>("Unlit");
        material->SetColor(color);
        MeshRenderer* renderer = face->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    SceneObject* Block(int digit, Vec3 at) {
        SceneObject* go = SceneObject::Create("Num" + std::to_string(digit));
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        // Without gravity the block stays where the test puts it, and its start can be compared
        // with where it returns.
        go->AddComponent<Rigidbody>()->SetUseGravity(false);
        go->AddComponent<Number>()->number = digit;
        // The cube mesh is scaled to the size of the collider, so what is drawn and what is hit
        // agree.
        Painted(*go, "Face", {0.2f, 0.6f, 0.9f, 1})->transform()->SetLocalScale(Vec3::one * 0.4f);
        return go;
    }
    // Needs an equation in the scene, so it may be called only after StopAdded and before the
    // equation is gone.
    Transform* Slot() { return Equation()->transform()->Find("AnswerHolder/Answer"); }
    Color FaceColor(SceneObject* block) {
        return block->transform()
            ->Find("Face")
            ->sceneObject()
            ->GetComponent<MeshRenderer>()
            ->material()
            ->color();
    }
    int Count(Cue cue) const { return int(std::count(heard.begin(), heard.end(), cue)); }
    // Searches the whole list of requests, since other vibrations may have been recorded around
    // the error pattern.
    bool ErrorVibrated() const {
        for (const VibrationRequest& r : vibrations->requests())
            if (r.kind == VibrationRequest::Kind::Pattern && r.pattern == std::vector<int64_t>{20, 20, 20})
                return true;
        return false;
    }
    void PressDigit(int digit) {
        // Relies on the digit keys having consecutive values: 7 becomes Digit0 + 7.
        Input::FeedKey(Key(int(Key::Digit0) + digit));
        Frame();
    }
    Vec2 ScreenOf(Vec3 world) {
        Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    SceneObject* Equation() {
        // Goes up from the answer holder to the equation's root. A null result means that no
        // equation is in the scene, even though the detached template still exists.
        Answer* a = FindObjectOfType<Answer>();
        return a ? a->transform()->parent()->sceneObject() : nullptr;
    }
    // Pointer down on `from`, then moves over `frames` frames to the point above `to`.
    void DragTo(Vec3 from, Vec3 to, int frames) {
        // The press gets a frame of its own, then each move gets one, so four moves take five
        // frames. The pointer is still down at the end; ReleaseAt has to finish the gesture.
        Input::FeedPointerDown(ScreenOf(from));
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Input::FeedPointerMove(ScreenOf(Vec3::Lerp(from, to, float(i) / frames)));
            Frame();
        }
    }
    void ReleaseAt(Vec3 at) {
        Input::FeedPointerUp(ScreenOf(at));
        Frame();
    }

    Camera* camera = nullptr;
    MathCompiler* compiler = nullptr;
    ChoseController* chose = nullptr;
    std::vector<Cue> heard;
    RecordingVibrator* vibrations = nullptr;
};

TEST_F(ChoseControllerTest, PickingFreezesAndTurnsTheBlockAndHoldsItInFrontOfTheCamera) {
    SceneObject* block = Block(3, {1.5f, -1, kDepth});
    DragTo(block->transform()->position(), {1.2f, -0.8f, kDepth}, 3);
    ASSERT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>());
    EXPECT_EQ(block->GetComponent<Rigidbody>()->constraints(), kFreezeAll);
    // The angle between orientations is compared, so a turn of -270 degrees and one of 90 degrees
    // count as equal.
    EXPECT_NEAR(Quat::Angle(block->transform()->rotation(), Quat::Euler({0, -270, 0})), 0, 0.01f);
    EXPECT_NEAR(Vec3::Distance(block->transform()->position(), {1.2f, -0.8f, kDepth}), 0, 1e-3f);
}

// Moves a block to a point in its frame callback, after a ray cast of its own: what a heap laid
// out anew by an equation's first run does before the dragging judges a press in that frame.
class BlockMover : public MB {
  public:
    // The reference becomes empty when the block is destroyed, and OnFrame checks for that.
    Ref<Transform> block;
    Vec3 to;
    bool armed = false;
    void OnFrame() override {
        if (!armed || !block) return;
        // Disarmed before the move, so the block is moved once per arming.
        armed = false;
        // The result is not needed. The cast makes physics answer a query with the block still at
        // its old place, so a later cast in the same frame must notice the move.
        Physics::Raycast(Vec3::zero, Vec3::forward, kInfinity);
        block->SetPosition(to);
    }
};
// Runs during static initialisation, before a test creates an engine. The comma expression exists
// only to give the call a value to store. The order places the mover ahead of the controller, so
// the block has moved when the press is judged.
const bool kMoverFirst = (Engine::SetExecutionOrder<BlockMover>(-100), true);

// The pointer's events as the window delivers them: a press and its first moves can come in
// one frame, and the moves go on over the blocks above. Whatever they pass over, the block the
// press went down on is the one lifted, and a press that lifted nothing lifts nothing later.
TEST_F(ChoseControllerTest, ThePressedBlockIsTheOneLiftedWhateverThePointerMovesOver) {
    constexpr float kStep = 0.3f; // about 40 px of this screen
    enum class Press { OnBlock, OnGap, WhilePaused, OnBlockMovedThisFrame };
    const struct {
        const char* name;
        Press press;
        bool lifted;
    } cases[] = {
        {"a press and three moves in one frame", Press::OnBlock, true},
        {"a press on the gap beside it", Press::OnGap, false},
        {"a press while paused, play resuming as it moves", Press::WhilePaused, false},
        {"a press on a block moved there earlier in that frame", Press::OnBlockMovedThisFrame, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 pressed{1.5f, -1, kDepth};
        // In the last case the block starts on the other side and is under the press only if the
        // mover has run in that very frame.
        SceneObject* nine = Block(9, c.press == Press::OnBlockMovedThisFrame ? Vec3{-1.5f, -1, kDepth} : pressed);
        // It lies 1.2 above the pressed point, exactly where the fourth move goes, so a controller
        // that picked under the moving pointer would lift this one.
        SceneObject* zero = Block(0, pressed + Vec3(0, 2 * kStep * 2, 0)); // two rows up
        // The collider reaches 0.2 to each side of the block's centre, so 0.45 to the right misses
        // it.
        const Vec3 pressAt = c.press == Press::OnGap ? pressed + Vec3(0.45f, 0, 0) : pressed;
        BlockMover* mover = SceneObject::Create("Mover")->AddComponent<BlockMover>();
        Frame();
        if (c.press == Press::OnBlockMovedThisFrame) {
            mover->block = nine->transform();
            mover->to = pressed;
            mover->armed = true;
        }
        if (c.press == Press::WhilePaused) GameController::State = GameState::Pause;

        // Press and three moves are fed before a single Frame, so the controller sees the pointer
        // already 0.9 above the place where it went down.
        Input::FeedPointerDown(ScreenOf(pressAt));
        for (int i = 1; i <= 3; ++i)
            Input::FeedPointerMove(ScreenOf(pressed + Vec3(0, kStep * i, 0)));
        Frame();
        // Play resumes before the remaining moves, which pass over the upper block with the button
        // still held. A press from the pause must not turn into a pick there.
        GameController::State = GameState::Playing;
        for (int i = 4; i <= 8; ++i) {
            Input::FeedPointerMove(ScreenOf(pressed + Vec3(0, kStep * i, 0)));
            Frame();
        }
        EXPECT_EQ(chose->selectedObject.get(), c.lifted ? nine->GetComponent<Rigidbody>() : nullptr);
        EXPECT_NE(chose->selectedObject.get(), zero->GetComponent<Rigidbody>());
        ReleaseAt(pressed + Vec3(0, kStep * 8, 0));
        // Half a second is ample for the way home: 2.4 units at 25 per second take about 0.1 s.
        // The objects are then destroyed so that the next case starts with an empty scene.
        Frame(30);
        DestroyImmediate(nine);
        DestroyImmediate(zero);
        DestroyImmediate(mover->sceneObject());
        Frame();
    }
}

TEST_F(ChoseControllerTest, PickingEmptySpaceOrABodilessColliderSelectsNothing) {
    SceneObject* wall = SceneObject::Create("Wall");
    wall->transform()->SetPosition({-1.5f, -1, kDepth});
    // The wall can be hit but has no Rigidbody, which is what a selected object is held by.
    wall->AddComponent<BoxCollider>();
    DragTo({-1.5f, -1, kDepth}, {1, 1, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);
    ReleaseAt({1, 1, kDepth});
    DragTo({1.5f, 2, kDepth}, {0, 0, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);
}

TEST_F(ChoseControllerTest, APressPassesThroughAFighterToTheBlockBehindIt) {
    const Vec3 blockAt{1.5f, -1, kDepth};
    SceneObject* fighter = SceneObject::Create("Player");
    fighter->SetLayer(kIgnoreRaycastLayer);
    // The camera is at the origin, so scaling a point keeps it on the same ray. The factor 3.7 /
    // 5.7 puts the fighter at depth 3.7, in front of the block.
    fighter->transform()->SetPosition(blockAt * ((kDepth - 2) / kDepth)); // on the press's ray
    fighter->AddComponent<CapsuleCollider>();
    // The fighter has a body, so only its layer keeps it from being picked. Being kinematic, it
    // stays where it was placed.
    fighter->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // With no block behind it yet, the press must select nothing, not the fighter. The second drag
    // repeats the same press with a block there.
    DragTo(blockAt, {1, 1, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);
    ReleaseAt({1, 1, kDepth});

    SceneObject* block = Block(3, blockAt);
    DragTo(blockAt, {1, 1, kDepth}, 2);
    EXPECT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>());
}

TEST_F(ChoseControllerTest, ACorrectBlockGlidesAtFiveAndFiresWithThePowerAtSettleTime) {
    std::vector<int> fired;
    Connection c = board->OnblockDestroyed +=
        [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e.Count); };
    compiler->StopAdded();
    // With the five frames of the drag this makes 49, about 0.82 s, so the power is still 14 when
    // the block is taken.
    Frame(44); // power 14 until 1 s into the challenge
    SceneObject* block = Block(7, {2, -1.5f, kDepth});
    Ref<SceneObject> blockRef = block;
    const Vec3 level{2, 0, kDepth}; // level with the slot, to its right
    DragTo(block->transform()->position(), level, 4);

    // No release has been fed: coming level with the slot from the right is enough to be taken.
    EXPECT_FALSE(chose->selectedObject) << "taken while still being dragged";
    EXPECT_EQ(chose->correctGo.get(), block);
    EXPECT_EQ(chose->answer.get(),
              Equation()->transform()->Find("AnswerHolder")->sceneObject()->GetComponent<Answer>());
    EXPECT_EQ(block->transform()->parent(), Equation()->transform());
    EXPECT_EQ(int(compiler->curPower), 14);
    // The body is gone one frame after the take, so the check has to wait for it.
    Frame();
    EXPECT_EQ(block->GetComponent<Rigidbody>(), nullptr) << "out of physics";

    // The block comes to rest slightly left of and above the slot's centre.
    const Vec3 settle = Vec3(0, 0, kDepth) + Vec3(-0.15f, 0.05f, 0);
    ReleaseAt(block->transform()->position()); // a release after the take changes nothing
    float before = Vec3::Distance(block->transform()->position(), settle);
    int frames = 0;
    // The way is about 2.15 units, at 5 per second some 26 frames, which carries the challenge
    // past its first second and lowers the power to 13. The limit of 200 ends the loop if nothing
    // fires.
    while (fired.empty() && frames < 200) {
        Frame();
        ++frames;
        const float now = Vec3::Distance(block->transform()->position(), settle);
        if (fired.empty()) {
            // A full step is 5 / 60, about 0.083; the last one is only what remains. The frame
            // that fires is left out because the glide is over by then.
            EXPECT_NEAR(before - now, std::min(before, 5 / 60.0f), 1e-3f) << frames;
        }
        before = now;
    }
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 13) << "the power drained on during the glide";
    // isStop is true while an equation waits for its answer and is cleared once the power has
    // fired.
    EXPECT_FALSE(compiler->isStop);
    EXPECT_EQ(turns->turn, TurnManager::Turn::Busy);

    // The check at 59 frames and the one two frames later enclose the full second. The reference
    // turns empty with the block's destruction.
    Frame(59); // the equation goes 1 s after its shrink began, the block with it
    EXPECT_TRUE(blockRef);
    Frame(2);
    EXPECT_FALSE(blockRef);
    EXPECT_EQ(Equation(), nullptr);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(ChoseControllerTest, AWrongBlockStaysInHandAndFliesBackAtTwentyFive) {
    compiler->StopAdded();
    SceneObject* block = Block(4, {2, -1.5f, kDepth});
    const Vec3 picked = block->transform()->position();
    // The same path that gets a 7 taken, so the digit alone makes the difference.
    DragTo(picked, {2, 0, kDepth}, 4);
    EXPECT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>()) << "aligned but wrong";
    ReleaseAt({2, 0, kDepth});
    EXPECT_FALSE(chose->selectedObject);
    EXPECT_EQ(block->GetComponent<Rigidbody>()->constraints(), kConstraintsNone);

    // At 25 per second a step is about 0.417, so the 1.5 units home take about four frames. Coming
    // within 0.01 counts as arrival, hence the slightly larger tolerance of 0.011 in later tests.
    float before = Vec3::Distance(block->transform()->position(), picked);
    int frames = 0;
    while (before > 0.01f && frames < 100) {
        Frame();
        ++frames;
        const float now = Vec3::Distance(block->transform()->position(), picked);
        EXPECT_NEAR(before - now, std::min(before, 25 / 60.0f), 1e-3f) << frames;
        before = now;
    }
    EXPECT_LE(before, 0.01f);
    EXPECT_EQ(block->transform()->parent(), nullptr);
    // The equation goes on waiting after a block has been sent back.
    EXPECT_TRUE(compiler->isStop);
}

TEST_F(ChoseControllerTest, ABlockBesideOrLeftOfTheSlotIsNeverTaken) {
    compiler->StopAdded();
    // One place is level with the slot but left of it; the other two are on the right but 0.6 too
    // high or too low. The block carries the right digit, so only its position can keep it from
    // being taken.
    const Vec3 places[] = {{-2, 0, kDepth}, {2, 0.6f, kDepth}, {2, -0.6f, kDepth}};
    for (const Vec3& place : places) {
        // The sums -2, 2.6 and 1.4 differ, so the trace tells which place failed.
        SCOPED_TRACE(place.x + place.y);
        SceneObject* block = Block(7, {1, -2, kDepth});
        DragTo(block->transform()->position(), place, 3);
        EXPECT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>());
        ReleaseAt(place);
        DestroyImmediate(block);
    }
    EXPECT_FALSE(chose->correctGo);
}

TEST_F(ChoseControllerTest, NothingHappensWhileTheGameIsNotPlaying) {
    SceneObject* block = Block(3, {1.5f, -1, kDepth});
    const Vec3 start = block->transform()->position();
    GameController::State = GameState::Pause;
    DragTo(start, {1, 1, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);

    GameController::State = GameState::Playing;
    // The button is still down from the paused drag when the pointer comes over the block. Only
    // the release and a new press may pick it.
    Input::FeedPointerMove(ScreenOf(start));
    Frame();
    EXPECT_FALSE(chose->selectedObject) << "a press made while paused picks nothing once play resumes";
    ReleaseAt(start);
    // Start and end are the same, so the block is in hand without having left its place, which the
    // last check compares against.
    DragTo(start, start, 1);
    ASSERT_TRUE(chose->selectedObject) << "a new press does";
    GameController::State = GameState::Pause;
    // The move and the release both arrive during the pause. Neither may have an effect, so the
    // block remains selected and doesn't move.
    Input::FeedPointerMove(ScreenOf({0, 2, kDepth}));
    ReleaseAt({0, 2, kDepth});
    EXPECT_TRUE(chose->selectedObject) << "held frozen where it is";
    EXPECT_NEAR(Vec3::Distance(block->transform()->position(), start), 0, 1e-3f);
}

TEST_F(ChoseControllerTest, ASlotTakesOneBlock) {
    std::vector<int> fired;
    Connection c = board->OnblockDestroyed +=
        [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e.Count); };
    compiler->StopAdded();
    SceneObject* first = Block(7, {2, -1.5f, kDepth});
    SceneObject* second = Block(7, {1.5f, -1.5f, kDepth});
    DragTo(first->transform()->position(), {2, 0, kDepth}, 3);
    ReleaseAt({2, 0, kDepth});
    ASSERT_EQ(chose->correctGo.get(), first);
    // The second block comes level while the first is still gliding: the glide lasts about 26
    // frames and this drag takes four. The equation is thus still there, and only the slot being
    // occupied keeps the second block out.
    DragTo(second->transform()->position(), {2.5f, 0, kDepth}, 3);
    EXPECT_EQ(chose->selectedObject.get(), second->GetComponent<Rigidbody>()) << "stays in hand";
    ReleaseAt({2.5f, 0, kDepth});
    // A full second lets the glide end and would reveal a second shot.
    Frame(60);
    EXPECT_EQ(fired.size(), 1u);
}

// Released over the slot (the block's rectangle on screen overlapping the slot's), a correct
// block is taken as the leftward line takes it: the same glide, the power at the settle, one
// action, the equation shrinking away. Released beside it, it flies back.
TEST_F(ChoseControllerTest, ACorrectBlockDroppedOnTheSlotIsTakenLikeOneBroughtLevelWithIt) {
    std::vector<int> fired;
    std::vector<TurnManager::Turn> turnsAtFire;
    Connection c = board->OnblockDestroyed += [&](Board*, const GemMatchEventArgs& e) {
        fired.push_back(e.Count);
        // The turn is noted inside the handler, because it has already changed by the time the
        // test looks.
        turnsAtFire.push_back(turns->turn);
    };
    compiler->StopAdded();
    Frame(44);
    // Both come from where their path never lies on the slot's leftward line.
    SceneObject* beside = Block(7, {2, 1.5f, kDepth});
    // At the shared depth the block covers 0.4 to 0.8 across and 0.5 to 0.9 up, while the slot
    // ends at 0.3 both ways, so they don't overlap.
    DragTo(beside->transform()->position(), {0.6f, 0.7f, kDepth}, 3);
    ReleaseAt({0.6f, 0.7f, kDepth});
    EXPECT_FALSE(chose->correctGo) << "beside the slot: sent back";
    SceneObject* block = Block(7, {-1.5f, -1.5f, kDepth});
    // The block covers 0.25 to 0.65 across and -0.6 to -0.2 up, so it shares a strip 0.05 wide and
    // 0.1 high with the slot. That small overlap has to be enough.
    const Vec3 corner{0.45f, -0.4f, kDepth}; // overlapping the slot's lower right corner
    DragTo(block->transform()->position(), corner, 3);
    EXPECT_TRUE(chose->selectedObject) << "below the slot's line, still in hand";
    ReleaseAt(corner);
    ASSERT_EQ(chose->correctGo.get(), block);
    EXPECT_EQ(block->transform()->parent(), Equation()->transform());
    EXPECT_TRUE(compiler->isStop);
    EXPECT_EQ(Count(Cue::CorrectDrop), 1);
    // The right block let go beside the slot earlier must not count as a wrong drop either.
    EXPECT_EQ(GameController::WrongDrops, 0);

    const Vec3 settle = Vec3(0, 0, kDepth) + Vec3(-0.15f, 0.05f, 0);
    float before = Vec3::Distance(block->transform()->position(), settle);
    // Ends at the shot, or on arrival without one, which the assertion after the loop then
    // reports.
    while (fired.empty() && before > 0) {
        Frame();
        const float now = Vec3::Distance(block->transform()->position(), settle);
        if (fired.empty()) {
            EXPECT_NEAR(before - now, std::min(before, 5 / 60.0f), 1e-3f);
        }
        before = now;
    }
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], int(compiler->curPower));
    EXPECT_EQ(turnsAtFire[0], TurnManager::Turn::playerTurn) << "fired before the turn went Busy";
    EXPECT_EQ(turns->turn, TurnManager::Turn::Busy);
    // The slot glowed: its frame turned pale.
    EXPECT_GT(Slot()->Find("Frame")->sceneObject()->GetComponent<MeshRenderer>()->material()->color().b,
              0.5f);
}

// A wrong block dropped on the slot is refused: it turns red and shakes where it was let go, the
// slot shakes, the device gives the error vibration and the cue sounds, the drop is counted, and
// then the block flies back. Let go elsewhere, it only flies back.
TEST_F(ChoseControllerTest, AWrongBlockDroppedOnTheSlotIsRefusedAndCounted) {
    compiler->StopAdded();
    Frame(30);
    SceneObject* block = Block(4, {2, -1.5f, kDepth});
    const Vec3 picked = block->transform()->position();
    const Color face = FaceColor(block);
    // The local position is used so that a movement of the whole equation isn't taken for the
    // slot's own shaking.
    const Vec3 slotAt = Slot()->localPosition();
    const Vec3 onSlot{0.05f, 0, kDepth};
    DragTo(picked, onSlot, 4);
    ReleaseAt(onSlot);
    EXPECT_FALSE(chose->selectedObject);
    EXPECT_FALSE(chose->correctGo);
    EXPECT_EQ(GameController::WrongDrops, 1);
    EXPECT_EQ(Count(Cue::WrongDrop), 1);
    EXPECT_TRUE(ErrorVibrated());
    EXPECT_GT(FaceColor(block).r, 0.9f);
    EXPECT_LT(FaceColor(block).g, 0.3f);

    float blockSwing = 0, slotSwing = 0;
    // A quarter of a second falls within the shaking. A single step of the flight home would be
    // about 0.417, so a swing below 0.1 also shows that the block has not left yet.
    for (int frame = 0; frame < 15; ++frame) {
        Frame();
        blockSwing = std::max(blockSwing, Vec3::Distance(block->transform()->position(), onSlot));
        slotSwing = std::max(slotSwing, Vec3::Distance(Slot()->localPosition(), slotAt));
    }
    EXPECT_GT(blockSwing, 0.02f) << "it shakes";
    EXPECT_LT(blockSwing, 0.1f) << "in place";
    EXPECT_GT(slotSwing, 0.02f);
    Frame(60);
    EXPECT_NEAR(Vec3::Distance(block->transform()->position(), picked), 0, 0.011f) << "then flies back";
    EXPECT_NEAR(Vec3::Distance(Slot()->localPosition(), slotAt), 0, 1e-5f) << "the slot rests again";
    EXPECT_NEAR(FaceColor(block).r, face.r, 1e-3f);
    EXPECT_NEAR(FaceColor(block).g, face.g, 1e-3f);

    // The second of the four moves passes level with the slot at y = 0. Even so, a wrong block is
    // counted only when it is dropped on the slot.
    DragTo(picked, {2, 1.5f, kDepth}, 4); // away from the slot
    ReleaseAt({2, 1.5f, kDepth});
    EXPECT_EQ(GameController::WrongDrops, 1);
    EXPECT_EQ(Count(Cue::WrongDrop), 1);
    // The two drags give one pick cue each.
    EXPECT_EQ(Count(Cue::BlockPicked), 2);
}

// Each released block flies home on its own: a second release does not strand the first.
TEST_F(ChoseControllerTest, BlocksLetGoOneAfterTheOtherBothGetHome) {
    // StopAdded is not called, so there is no equation that could take or refuse either block.
    SceneObject* first = Block(1, {2, -1.5f, kDepth});
    SceneObject* second = Block(2, {-2, -1.5f, kDepth});
    const Vec3 firstHome = first->transform()->position(), secondHome = second->transform()->position();
    DragTo(firstHome, {1, 1.5f, kDepth}, 3);
    ReleaseAt({1, 1.5f, kDepth});
    // A single move keeps this short: the first block needs about eight frames for its 3.2 units
    // home, and the second is released after three, while the first is still in the air.
    DragTo(secondHome, {-1, 1.5f, kDepth}, 1);
    ReleaseAt({-1, 1.5f, kDepth});
    Frame(30);
    EXPECT_NEAR(Vec3::Distance(first->transform()->position(), firstHome), 0, 0.011f);
    EXPECT_NEAR(Vec3::Distance(second->transform()->position(), secondHome), 0, 0.011f);
}

// A digit key answers through the drag's own rules: the nearest block of that digit is carried
// to the slot and dropped there, taken when right and refused when wrong; a digit with no block
// is refused too, and a key while a block is in hand does nothing.
TEST_F(ChoseControllerTest, ADigitKeyCarriesTheNearestBlockOfItToTheSlot) {
    std::vector<int> fired;
    Connection c = board->OnblockDestroyed +=
        [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e.Count); };
    compiler->StopAdded();
    Frame(30);
    // The two sevens lie about 3.3 and 1.6 units from the slot, so the choice between them is
    // clear.
    SceneObject* far7 = Block(7, {2.5f, -2.2f, kDepth});
    SceneObject* near7 = Block(7, {1, -1.2f, kDepth});
    SceneObject* four = Block(4, {-1.5f, -1.5f, kDepth});
    const Vec3 fourHome = four->transform()->position();

    PressDigit(4);
    EXPECT_EQ(chose->selectedObject.get(), four->GetComponent<Rigidbody>()) << "picked";
    // The flight takes kKeyFlightFrames, and one more frame lets the drop be judged.
    Frame(ChoseController::kKeyFlightFrames + 1);
    EXPECT_FALSE(chose->selectedObject);
    EXPECT_EQ(GameController::WrongDrops, 1) << "dropped on the slot and refused";
    // Leaves time for the shaking and the flight back, so the block is home and the hand free for
    // the next key.
    Frame(60);
    EXPECT_NEAR(Vec3::Distance(four->transform()->position(), fourHome), 0, 0.011f);

    // There is nothing to carry, so the refusal is counted in the same frame.
    PressDigit(9);
    EXPECT_EQ(GameController::WrongDrops, 2) << "no block shows 9";
    EXPECT_EQ(Count(Cue::WrongDrop), 2);

    // The right digit is pressed while a wrong block is held. The key must neither replace that
    // block nor drop it.
    DragTo(fourHome, {-1, 1, kDepth}, 2); // in hand
    PressDigit(7);
    EXPECT_EQ(chose->selectedObject.get(), four->GetComponent<Rigidbody>()) << "the key waits for the hand";
    ReleaseAt({-1, 1, kDepth});
    Frame(30);

    PressDigit(7);
    EXPECT_EQ(chose->selectedObject.get(), near7->GetComponent<Rigidbody>()) << "the nearer 7";
    // Two seconds at most cover the flight to the slot and the glide that follows.
    for (int frame = 0; frame < 120 && fired.empty(); ++frame)
        Frame();
    EXPECT_EQ(chose->correctGo.get(), near7);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], int(compiler->curPower));
    // A taken block loses its Rigidbody, so still having one shows that the farther seven was left
    // alone.
    EXPECT_TRUE(far7->GetComponent<Rigidbody>()) << "the other stays in the heap";
    EXPECT_EQ(GameController::WrongDrops, 2);
}

} // namespace
} // namespace nb
