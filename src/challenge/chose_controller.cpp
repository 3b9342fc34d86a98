/*
 * Lets the player answer an equation by dragging a number block onto its slot or by pressing a
 * digit key. HandleInput drives both: a press or a key goes through Select, HoldAt moves the held
 * block and takes it as soon as it lines up with the right slot, and Drop judges a block that is
 * let go. selectedObject is the block in hand; Take clears it and passes the block to the settling
 * routine through correctGo, lastPos and answer. Refused or missed blocks travel home in routines
 * that run over several frames and give way when the player picks the block again.
 */
#include "challenge/chose_controller.h"

#include "behaviours/tweening.h"
#include "challenge/answer.h"
#include "challenge/ins_numbers.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "core/a.h"
#include "core/game_controller.h"
#include "core/sound.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/screen.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nb {

namespace {
const Vec3 kPickedRotation{0, -270, 0};
const Vec3 kSettleOffset{-0.15f, 0.05f, 0};
const Color kRefused{0.95f, 0.15f, 0.12f, 1};
const Color kGlow = Color::white; // round any block's colour
constexpr float kBlinkHz = 7;     // a refused block's red flashes
constexpr float kShakeHz = 14;
constexpr float kBlockShake = 0.05f;  // world units either way
constexpr float kSlotShake = 0.06f;   // world units either way
constexpr float kGlowSeconds = 0.15f; // to full glow
constexpr float kGlowGrowth = 0.3f;   // the glowing frame shows round the settled block
constexpr float kPopSeconds = 0.3f;
constexpr float kPopScale = 0.35f; // the digit grows by this much at the top of its pop

// Finds the frame by child name; gives null when there is no such child or it has no BoxCollider.
BoxCollider* SlotCollider(const Answer& answer) {
    for (Transform* child : answer.transform()->children())
        if (child->sceneObject()->name == "Answer") return child->sceneObject()->GetComponent<BoxCollider>();
    return nullptr;
}

ParticleSystem* SlotBurst(const Answer& answer) {
    for (Transform* child : answer.transform()->children())
        if (child->sceneObject()->name == "Burst")
            return child->sceneObject()->GetComponent<ParticleSystem>();
    return nullptr;
}

// Tints every mesh of `go` and below, starting from the colours in `from` (read when empty).
void Tint(SceneObject& go, std::vector<Color>& from, Color to, float k) {
    // Meshes and colours are paired by index, so pass the same `from` only with the same object.
    // Each call blends from the stored colours, not the current ones, so repeated calls do not add
    // up and k = 0 restores them.
    std::vector<MeshRenderer*> meshes = go.GetComponentsInChildren<MeshRenderer>(true);
    if (from.empty())
        for (MeshRenderer* mesh : meshes)
            from.push_back(mesh->material()->color());
    for (size_t i = 0; i < meshes.size() && i < from.size(); ++i)
        meshes[i]->material()->SetColor(Color::Lerp(from[i], to, k));
}
} // namespace

void ChoseController::OnStart() { mathCompiler = FindObjectOfType<MathCompiler>(); }

void ChoseController::HandleInput() {
    if (!IsPlaying()) return;
    // Without this, a pointer press or another key could interfere with the block in flight.
    if (IsRunning(keyFlight)) return; // a key's block is on its way to the slot
    Pick();
    // Runs right after Pick, so a block picked now moves to the pointer in the same call. HoldAt
    // may take the block and clear selectedObject, which is why the next line tests it again.
    if (isDragging && selectedObject) HoldAt({MP().x, MP().y});
    if (selectedObject && IsUp()) Drop();
    AnswerByKeys();
}

// ------------------------------------------------------------------------------- what a press picks
Rigidbody* ChoseController::BodyAt(Vec2 screen) const {
    if (!mainCamera || UiSystem::GraphicAt(screen)) return nullptr;
    RaycastHit hit;
    // Slots are left out of the ray, so a block behind one can still be picked. Anything else in
    // front blocks it: a hit without a Rigidbody gives null.
    const LayerMask pickable = Physics::DefaultRaycastLayers & ~int(answerLayer);
    if (!Physics::Raycast(mainCamera->ScreenPointToRay({screen.x, screen.y, 0}), hit, kInfinity, pickable) ||
        !hit.sceneObject)
        return nullptr;
    return hit.sceneObject->GetComponent<Rigidbody>();
}

// Gives the upright screen rectangle round the projected section. Depth is dropped, so a caller
// must make sure for itself that the box is in front of the camera.
Rect ChoseController::OnScreen(const Camera& camera, const BoxCollider& box) {
    // The section through the centre across the box's axis nearest the line of sight: the face
    // the camera sees of a tile, or of a slot however deep it is.
    const Transform& tf = *box.transform();
    const Vec3 sight = (tf.TransformPoint(box.center()) - camera.transform()->position()).normalized();
    int across = 0;
    float best = -1;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 local;
        local[axis] = 1;
        // The absolute value treats an axis pointing at the camera like one pointing away.
        // Starting `best` at -1 means the first axis is accepted even at 0.
        const float facing = std::abs(Vec3::Dot(tf.TransformDirection(local), sight));
        if (facing > best) {
            best = facing;
            across = axis;
        }
    }
    const Vec3 half = box.size() * 0.5f;
    // Starts inside out, so the first corner sets both bounds.
    Vec2 min = Vec2::one * std::numeric_limits<float>::max(), max = -min;
    // The two bits of `corner` choose the signs on the two remaining axes. With `across` = 2,
    // corner 1 is +x, -y and corner 2 is -x, +y.
    for (int corner = 0; corner < 4; ++corner) {
        Vec3 local = half;
        local[across] = 0;
        local[(across + 1) % 3] *= (corner & 1) ? 1 : -1;
        local[(across + 2) % 3] *= (corner & 2) ? 1 : -1;
        const Vec3 s = camera.WorldToScreenPoint(tf.TransformPoint(box.center() + local));
        min = Vec2::Min(min, {s.x, s.y});
        max = Vec2::Max(max, {s.x, s.y});
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool ChoseController::CanPick(const Number& block) const {
    const BoxCollider* box = block.GetComponent<BoxCollider>();
    const Rigidbody* body = block.GetComponent<Rigidbody>();
    if (!mainCamera || !box || !body) return false;
    // Tested before projecting the box, because screen positions of points behind the camera mean
    // nothing here.
    if (mainCamera->WorldToScreenPoint(block.transform()->position()).z <= 0) return false;
    const Rect rect = OnScreen(*mainCamera, *box);
    if (rect.xMin() < 0 || rect.yMin() < 0 || rect.xMax() > float(Screen::width) ||
        rect.yMax() > float(Screen::height))
        return false;
    // Corners are tested a tenth of the way in, so UI that merely touches the edge does not count:
    // a corner at x = 100 with the centre at 150 is tested at 105.
    for (Vec2 corner :
         {rect.min(), Vec2(rect.xMax(), rect.yMin()), Vec2(rect.xMin(), rect.yMax()), rect.max()})
        if (UiSystem::GraphicAt(Vec2::Lerp(corner, rect.center(), 0.1f))) return false;
    // The ray through the centre must meet this very body, so a block hidden behind another cannot
    // be picked.
    return BodyAt(rect.center()) == body;
}

// `answer` is the slot filled last. Its equation can still exist while it shrinks away, so it is
// passed over to find the one still open.
Answer* ChoseController::LiveAnswer() const {
    for (Answer* slot : FindObjectsOfType<Answer>())
        if (slot != answer.get()) return slot;
    return nullptr;
}

// ------------------------------------------------------------------------------- pick, drag, drop
void ChoseController::Pick() {
    // A press is judged once: where it went down, in the frame it went down, even when the
    // finger moved on within that frame. A press that picks nothing then (a gap, UI, a frame the
    // fight was not playing) picks nothing later, whatever the pointer passes over while held.
    if (!IsDown() || selectedObject) return;
    // Blocks moved by code earlier in this frame are hit where they stand now.
    Physics::SyncTransforms();
    if (Rigidbody* body = BodyAt(Input::pointerDownPosition())) Select(*body);
}

// Shared by pointer and keys. firstPos is where the block returns to if the heap has no home for
// it; freezing the body leaves its movement to HoldAt until Drop releases it.
void ChoseController::Select(Rigidbody& body) {
    isDragging = true;
    selectedObject = &body;
    body.SetRotation((mainCamera ? mainCamera->transform()->rotation() : Quat::identity) *
                     Quat::Euler(kPickedRotation));
    firstPos = body.transform()->position();
    body.SetConstraints(kFreezeAll);
    if (mainCamera) look.Lift(*body.sceneObject(), *mainCamera);
    Sound::Play(Cue::BlockPicked);
}

void ChoseController::HoldAt(Vec2 screen) {
    if (!mainCamera || !selectedObject) return;
    // dragHeight is the depth in front of the camera, so the block follows the pointer on a plane
    // facing the camera.
    selectedObject->SetPosition(mainCamera->ScreenToWorldPoint({screen.x, screen.y, dragHeight}));
    look.Follow(*mainCamera, mainCamera->WorldToScreenPoint(firstPos).z);
    // The check runs at every move, so the right block is taken without being let go. A wrong one
    // passes over unharmed until Drop.
    for (const RaycastHit& hit : CheckCollisions())
        if (TakeIfCorrect(hit)) return;
}

// Looks along world -X without limit and sees only the answer layer, so a slot counts however far
// to the left it is. selectedObject must be set, which is why Drop calls this before clearing it.
std::vector<RaycastHit> ChoseController::CheckCollisions() {
    return Physics::RaycastAll(selectedObject->position(), Vec3(-1, 0, 0), kInfinity, answerLayer);
}

// The ray hits the child named "Answer"; the Answer component sits on that child's parent.
bool ChoseController::TakeIfCorrect(const RaycastHit& hit) {
    if (!hit.sceneObject || hit.sceneObject->name != "Answer") return false;
    Transform* holder = hit.sceneObject->transform()->parent();
    Answer* slot = holder ? holder->sceneObject()->GetComponent<Answer>() : nullptr;
    return slot && Take(*slot);
}

// Returns false and changes nothing unless the held block shows the slot's number and the slot is
// not the one filled last.
bool ChoseController::Take(Answer& slot) {
    Number* block = selectedObject ? selectedObject->GetComponent<Number>() : nullptr;
    if (!block || block->number != slot.answer) return false;
    if (answer == &slot) return false; // a slot takes one block
    Transform* holder = slot.transform();

    if (mathCompiler) mathCompiler->isStop = true;
    look.Lower();
    answer = &slot;
    // The object is kept in a local because both the body and selectedObject are given up below.
    SceneObject* taken = selectedObject->sceneObject();
    look.KeepOnTop(*taken); // it settles over the equation's panel
    // Without a Rigidbody the block is out of the physics' hands, and CanPick refuses it, so the
    // settling routine alone moves it.
    Destroy(selectedObject.get());
    // Hung under the equation's root with its world pose kept, so it shrinks and disappears
    // together with the equation.
    taken->transform()->SetParent(holder->parent(), true);
    correctGo = taken;
    lastPos = holder->position() + kSettleOffset;
    selectedObject.reset();
    isDragging = false;
    // correctGo, lastPos and answer must be set before this, since the routine reads them rather
    // than taking parameters.
    StartRoutine(SendCorrectAnswer());
    Sound::Play(Cue::CorrectDrop);
    if (BoxCollider* frame = SlotCollider(slot)) StartRoutine(Glow(frame->sceneObject()));
    StartRoutine(PopIn(taken));
    if (ParticleSystem* burst = SlotBurst(slot)) burst->Play();
    return true;
}

// Compares rectangles on the screen, so the block counts as over a slot whatever their depths.
// CheckCollisions, by contrast, follows a line in the world.
Answer* ChoseController::SlotUnder(const Rigidbody& body) const {
    const BoxCollider* box = body.GetComponent<BoxCollider>();
    if (!mainCamera || !box) return nullptr;
    const Rect held = OnScreen(*mainCamera, *box);
    for (Answer* slot : FindObjectsOfType<Answer>()) {
        if (slot == answer.get()) continue;
        if (const BoxCollider* frame = SlotCollider(*slot);
            frame && OnScreen(*mainCamera, *frame).Overlaps(held))
            return slot;
    }
    return nullptr;
}

// A release ends in one of four ways: taken by the slot beneath, refused by it with a shake, sent
// back red from a slot it only lined up with, or simply sent home.
void ChoseController::Drop() {
    Rigidbody* body = selectedObject.get();
    if (!body) return;
    Answer* over = SlotUnder(*body);
    if (over && Take(*over)) return;
    // Let go on a slot's leftward line but beside it: the challenge counts it wrong too.
    Answer* lined = over ? nullptr : Answer::JudgeRelease(CheckCollisions(), *body);
    look.Lower();
    isDragging = false;
    body->SetConstraints(kConstraintsNone);
    // Cleared before any return routine starts, because those routines stop for a block that is
    // held.
    selectedObject.reset();
    // Only the slot beneath is told here; JudgeRelease has already counted the drop for a slot
    // that was merely in line.
    if (Number* shown = over ? body->GetComponent<Number>() : nullptr) over->Wrong(shown->number);
    if (over || lined) Refuse(over ? over : lined, body, over != nullptr);
    // For a block over a slot, Refuse has already started the return after its shake; starting one
    // here too would have two routines moving it.
    if (!over)
        StartRoutine(lined ? FlashBack(body, firstPos) : SendBackObject(body->sceneObject(), firstPos));
}

// `body` may be null, as for a key with no matching block: the slot still shakes and the drop is
// counted, but nothing is sent back.
void ChoseController::Refuse(Answer* slot, Rigidbody* body, bool shakeThere) {
    ++GameController::WrongDrops;
    Sound::Play(Cue::WrongDrop);
    A::Vibrate(Vib::Error);
    if (BoxCollider* frame = slot ? SlotCollider(*slot) : nullptr)
        StartRoutine(Shake(frame->transform(), kRefuseSeconds, kSlotShake, {}));
    if (body && shakeThere) StartRoutine(RefuseAndSendBack(body, firstPos));
}

// ------------------------------------------------------------------------------- keys
void ChoseController::AnswerByKeys() {
    if (selectedObject || !mainCamera) return;
    // No early exit: when several digits go down in the same frame, the highest wins.
    int digit = -1;
    for (int d = 0; d < 10; ++d)
        if (Input::GetKeyDown(Key(int(Key::Digit0) + d))) digit = d;
    if (digit < 0) return;
    Answer* slot = LiveAnswer();
    const BoxCollider* frame = slot ? SlotCollider(*slot) : nullptr;
    if (!frame) return;
    const Vec2 target = OnScreen(*mainCamera, *frame).center();

    // Among pickable blocks with the digit, the one nearest the slot on the screen is used,
    // whatever its distance in the world.
    Number* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Number* block : FindObjectsOfType<Number>()) {
        if (block->number != digit || !CanPick(*block)) continue;
        const Vec3 s = mainCamera->WorldToScreenPoint(block->transform()->position());
        const float distance = Vec2::Distance({s.x, s.y}, target);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = block;
        }
    }
    // No block can be flown, so the slot is told directly. Drop would otherwise have done this at
    // the end of the flight.
    if (!nearest) {
        slot->Wrong(digit);
        return Refuse(slot, nullptr, false);
    }
    Rigidbody* body = nearest->GetComponent<Rigidbody>();
    const Vec3 from = mainCamera->WorldToScreenPoint(nearest->transform()->position());
    Select(*body);
    // The stored routine is what HandleInput checks to ignore input during the flight.
    keyFlight = StartRoutine(FlyToSlot(body, {from.x, from.y}, target));
}

// Moves the block through HoldAt, as a drag would, so a right one is taken on the way. The path is
// counted in frames, and the last one lands exactly on `to`.
Routine ChoseController::FlyToSlot(Ref<Rigidbody> body, Vec2 from, Vec2 to) {
    for (int frame = 1; frame <= kKeyFlightFrames; ++frame) {
        co_await NextFrame{};
        // Waiting here does not advance `frame`, so a paused flight resumes where it stopped.
        while (!IsPlaying())
            co_await NextFrame{};
        if (!Held(body.get())) co_return; // taken on the way
        HoldAt(Vec2::Lerp(from, to, float(frame) / float(kKeyFlightFrames)));
    }
    co_await NextFrame{};
    // Still held after the flight means it was not taken, so it is released and judged like a
    // dragged block.
    if (Held(body.get())) Drop();
}

// ------------------------------------------------------------------------------- routines
Routine ChoseController::SendBackObject(Ref<SceneObject> block, Vec3 pickedAt) {
    InsNumbers* heap = FindObjectOfType<InsNumbers>();
    while (block) {
        Rigidbody* body = block->GetComponent<Rigidbody>();
        if (Held(body)) break; // picked again on the way
        const Number* number = block->GetComponent<Number>();
        // Asked anew each frame, so the block follows its home if the heap is laid out again
        // during the trip. Without a home it goes back to where it was picked.
        const std::optional<Vec3> home = heap && number ? heap->HomeOf(*number) : std::nullopt;
        const Vec3 target = home.value_or(pickedAt);
        Transform* tf = block->transform();
        // Snapping within kArrived ends the trip exactly on the target.
        if (Vec3::Distance(target, tf->position()) <= kArrived) {
            tf->SetPosition(target);
            break;
        }
        tf->SetPosition(Vec3::MoveTowards(tf->position(), target, kSendBackSpeed * DT()));
        co_await NextFrame{};
    }
}

// Moves the taken block to lastPos, then triggers the fight and shrinks the equation once. If the
// block disappears first, neither happens.
Routine ChoseController::SendCorrectAnswer() {
    while (correctGo) {
        Transform* block = correctGo->transform();
        if (Vec3::Distance(lastPos, block->position()) > kArrived) {
            block->SetPosition(Vec3::MoveTowards(block->position(), lastPos, kSettleSpeed * DT()));
            co_await NextFrame{};
            continue;
        }
        if (mathCompiler) mathCompiler->MakeFight();
        Transform* root = answer ? answer->transform()->parent() : nullptr;
        if (Tweening* tweening = root ? root->sceneObject()->GetComponent<Tweening>() : nullptr)
            tweening->ResizeDown();
        break;
    }
}

// With a `body` it also flashes the block red and stops early when the player picks it up; a
// slot's frame is shaken without one.
Routine ChoseController::Shake(Ref<Transform> shaken, float seconds, float amplitude, Ref<Rigidbody> body) {
    if (!shaken) co_return;
    const Vec3 rest = shaken->localPosition();
    // The swing follows the camera's right, turned into the parent's space because the local
    // position is what gets set.
    const Vec3 across = shaken->parent() ? shaken->parent()->InverseTransformDirection(
                                               mainCamera ? mainCamera->transform()->right() : Vec3::right)
                                         : Vec3::right;
    // A refused block flashes red as it shakes.
    std::vector<Color> colours;
    for (float t = 0; t < seconds && shaken && !(body && Held(body.get())); t += DT()) {
        // The factor after the sine fades the swing from full to nothing, so the motion ends near
        // its rest position.
        const float swing = std::sin(2 * std::numbers::pi_v<float> * kShakeHz * t) * (1 - t / seconds);
        shaken->SetLocalPosition(rest + across * (amplitude * swing));
        // 14 half-periods a second: t = 0.05 gives 0, full red; t = 0.1 gives 1, the weaker tint.
        if (body)
            Tint(*shaken->sceneObject(), colours, kRefused, int(t * 2 * kBlinkHz) % 2 == 0 ? 1.0f : 0.35f);
        co_await NextFrame{};
    }
    if (!shaken) co_return;
    if (body) Tint(*shaken->sceneObject(), colours, kRefused, 0);
    // The colours are restored in either case, but a block in hand keeps its position, or it would
    // jump away from the pointer.
    if (!(body && Held(body.get()))) shaken->SetLocalPosition(rest);
}

Routine ChoseController::RefuseAndSendBack(Ref<Rigidbody> body, Vec3 pickedAt) {
    Ref<SceneObject> block = body->sceneObject();
    co_await Shake(block->transform(), kRefuseSeconds, kBlockShake, body);
    // The block may have been destroyed or picked again during the shake; either way the return is
    // dropped.
    if (block && !Held(body.get())) co_await SendBackObject(block, pickedAt);
}

// Shows full red for the whole trip and restores the colours when it ends, also when the block is
// picked up midway.
Routine ChoseController::FlashBack(Ref<Rigidbody> body, Vec3 pickedAt) {
    Ref<SceneObject> block = body->sceneObject();
    std::vector<Color> colours;
    Tint(*block, colours, kRefused, 1);
    co_await SendBackObject(block, pickedAt);
    if (block) Tint(*block, colours, kRefused, 0);
}

Routine ChoseController::Glow(Ref<SceneObject> slot) {
    std::vector<Color> colours;
    // Original scales are recorded first, so each frame grows from them and not from the previous
    // frame's size.
    std::vector<std::pair<Ref<Transform>, Vec3>> parts;
    for (Transform* child : slot->transform()->children())
        parts.emplace_back(child, child->localScale());
    for (float t = 0; slot; t += DT()) {
        // Clamped so that a last step past kGlowSeconds still lands on full glow, with parts at
        // 1.3 times their size. Nothing resets it: the slot stays lit.
        const float k = std::min(1.0f, t / kGlowSeconds);
        Tint(*slot, colours, kGlow, k);
        for (auto& [part, scale] : parts)
            if (part) part->SetLocalScale(scale * (1 + kGlowGrowth * k));
        if (t >= kGlowSeconds) break;
        co_await NextFrame{};
    }
}

Routine ChoseController::PopIn(Ref<SceneObject> block) {
    // The parts grow about the block's centre, places and sizes alike, so the digit stays on
    // the face.
    struct Part {
        Ref<Transform> tf;
        Vec3 position, scale;
    };
    // Only the parts are scaled. The block's own scale stays free for ResizeDown, which may start
    // shrinking it before the pop is over.
    std::vector<Part> parts;
    for (Transform* child : block->transform()->children())
        parts.push_back({child, child->localPosition(), child->localScale()});
    auto grow = [&](float k) {
        for (Part& part : parts)
            if (part.tf) {
                part.tf->SetLocalPosition(part.position * k);
                part.tf->SetLocalScale(part.scale * k);
            }
    };
    for (float t = 0; block && t < kPopSeconds; t += DT()) {
        // Half a sine wave: scale 1 at the start, 1.35 at 0.15 s and back towards 1 at 0.3 s.
        grow(1 + kPopScale * std::sin(std::numbers::pi_v<float> * t / kPopSeconds));
        co_await NextFrame{};
    }
    // The last step rarely falls exactly on the end of the wave, so the recorded places and sizes
    // are put back.
    grow(1);
}

} // namespace nb
