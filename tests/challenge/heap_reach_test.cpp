// What the heap's reach rests on: a block under the UI is not one the player can pick, and a
// batch that needs room takes it from the blocks that have rested longest.
#include "challenge/heap_fixture.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace nb {
namespace {

using test::HeapTest;

// Blocks by their object ids, which outlive the blocks.
uint64_t Key(const Number* block) { return uint64_t(block->id().index) << 32 | block->id().generation; }
std::set<uint64_t> Ids(const std::vector<Number*>& blocks) {
    std::set<uint64_t> ids;
    for (Number* block : blocks)
        ids.insert(Key(block));
    return ids;
}

// A UI box over part of a pickable block's face: any of it covered, the block is out of reach.
TEST_F(HeapTest, ABlockUnderTheUiCannotBePicked) {
    Physics::SyncTransforms();
    Number* block = nullptr;
    for (Number* candidate : factory->Blocks())
        if (chose->CanPick(*candidate)) block = candidate;
    ASSERT_NE(block, nullptr);
    const Rect face = ChoseController::OnScreen(*camera, *block->GetComponent<BoxCollider>());

    SceneObject* canvas = CreateUiObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* cover = CreateUiObject("Cover", canvas->transform());
    cover->AddComponent<Image>();
    RectTransform* rect = cover->GetComponent<RectTransform>();
    rect->SetAnchors(Vec2::zero, Vec2::zero);
    rect->SetPivot(Vec2::zero);
    struct Case {
        const char* what;
        Rect over; // screen pixels
        bool pickable;
    };
    const Vec2 quarter = face.size() * 0.25f;
    const Case cases[] = {
        {"a corner", {face.min(), quarter}, false},
        {"the far corner", {face.max() - quarter, quarter}, false},
        {"the centre", {face.center() - quarter / 2, quarter}, false},
        {"beside it", {face.max() + Vec2(4, 4), quarter}, true},
    };
    for (const Case& c : cases) {
        rect->SetSizeDelta(c.over.size());
        rect->SetAnchoredPosition(c.over.position());
        Frame();
        EXPECT_EQ(chose->CanPick(*block), c.pickable) << c.what;
    }
    cover->SetActive(false);
    EXPECT_TRUE(chose->CanPick(*block)) << "uncovered again";
}

// Three batches in the 55 cells of the tray: the first batch's 5 leftovers and 40 of the second
// must make room for the third, so the 5 kept of the second are the last it brought.
TEST_F(HeapTest, ABatchMakesRoomFromTheBlocksThatRestedLongest) {
    std::vector<Number*> first = factory->Blocks();
    ASSERT_EQ(first.size(), 50u);
    for (size_t i = 5; i < first.size(); ++i)
        DestroyImmediate(first[i]->go());
    first.resize(5);
    const std::set<uint64_t> leftovers = Ids(first);

    factory->CreateNumbers();
    std::vector<Number*> second;
    for (Number* block : factory->Blocks())
        if (!leftovers.count(Key(block))) second.push_back(block);
    ASSERT_EQ(second.size(), 50u) << "room enough: nothing was removed";
    ASSERT_EQ(factory->Blocks().size(), 55u);
    for (size_t i = 0; i < 10; ++i) // the player takes ten of the second batch's first blocks
        DestroyImmediate(second[i]->go());
    const std::set<uint64_t> lastOfSecond = Ids({second.end() - 5, second.end()});

    factory->CreateNumbers();
    const std::set<uint64_t> kept = Ids(factory->Blocks());
    EXPECT_EQ(kept.size(), 55u);
    for (uint64_t old : leftovers)
        EXPECT_FALSE(kept.count(old)) << "the first batch rested longest";
    size_t ofSecond = 0;
    for (uint64_t id : kept)
        ofSecond += lastOfSecond.count(id);
    EXPECT_EQ(ofSecond, 5u) << "the second batch's last five stay";
}

} // namespace
} // namespace nb
