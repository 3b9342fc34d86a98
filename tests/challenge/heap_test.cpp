// The heap the factory keeps: blocks in the cells of its tray, never more than it holds, and an
// answer that can always be picked when its equation comes.
#include "challenge/heap_fixture.h"
#include "util/Rnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace nb {
namespace {

using test::HeapTest;

TEST_F(HeapTest, ABatchTakesTheDrawsPlacesAndFillsFreeCellsOnly) {
    ASSERT_EQ(FindObjectsOfType<Number>().size(), 50u);
    ExpectApart();
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(Showing(d).size(), 5u);
    // The batch drew two values per block from the shared generator, as the batch rule has it.
    Random::InitState(7);
    for (int i = 0; i < 100; ++i)
        Rnd::Rng(0.0f, 1.0f);
    const float next = Rnd::Val();
    Random::InitState(7);
    DestroyImmediate(heap);
    heap = SceneObject::Create("Numbers");
    factory = SceneObject::Create("InsNumbers", heap->transform())->AddComponent<InsNumbers>();
    factory->numParent = templates.back();
    factory->CreateNumbers();
    EXPECT_EQ(Rnd::Val(), next);
}

// The answer's digit must be one a press can pick: present and pickable is enough; blocks knocked
// out of their cells are laid out again; a digit used up brings a fresh batch; a block of it in
// the hand is enough.
TEST_F(HeapTest, AnEquationAlwaysFindsItsAnswerWithinReach) {
    struct Case {
        const char* name;
        int digit;
        std::function<void(HeapTest&)> before;
        size_t blocksAfter;
    };
    const Case cases[] = {
        {"present", 3, [](HeapTest&) {}, 50},
        {"pushed out of view", 6,
         [](HeapTest& t) {
             for (Number* block : t.Showing(6))
                 block->transform()->SetLocalPosition({40, 0, 0.5f});
         },
         50},
        {"used up", 8,
         [](HeapTest& t) {
             for (Number* block : t.Showing(8))
                 DestroyImmediate(block->go());
         },
         55}, // a batch of 50 in the tray's 55 cells: the 5 newest of the 45 left stay
        {"in the hand", 2,
         [](HeapTest& t) {
             std::vector<Number*> twos = t.Showing(2);
             for (size_t i = 1; i < twos.size(); ++i)
                 DestroyImmediate(twos[i]->go());
             Vec3 at = t.camera->WorldToScreenPoint(twos[0]->transform()->position());
             Input::FeedPointerDown({at.x, at.y});
             t.Step();
             Input::FeedPointerMove({at.x, at.y + 300});
         },
         51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*this);
        Ask(c.digit);
        EXPECT_EQ(FindObjectsOfType<Number>().size(), c.blocksAfter);
        EXPECT_TRUE(Pickable(c.digit) || chose->selectedObject);
    }
    ExpectApart();
}

// A long fight's leftovers: equation after equation takes a block, digits run out and batches
// come, and the heap never holds more than its tray, nor buries a block.
TEST_F(HeapTest, LeftoversNeverPileUpOrBuryNewBlocks) {
    const size_t cells = size_t(factory->columns() * factory->rows());
    int batches = 0;
    for (int equation = 0; equation < 400; ++equation) {
        const int digit = Rnd::Rng(0, 10);
        const size_t before = FindObjectsOfType<Number>().size();
        Ask(digit);
        batches += FindObjectsOfType<Number>().size() > before;
        ASSERT_TRUE(Pickable(digit)) << "equation " << equation;
        ASSERT_LE(FindObjectsOfType<Number>().size(), cells);
        // The player takes one block of the answer out of the heap.
        for (Number* block : Showing(digit))
            if (chose->CanPick(*block)) {
                DestroyImmediate(block->go());
                break;
            }
    }
    EXPECT_GT(batches, 20);
    ExpectApart();
}

// A tray of another shape lays the heap out again, keeping every block apart and where it was
// across the tray, the blocks in flight included; a smaller tray keeps as many as it holds.
TEST_F(HeapTest, ATrayOfAnotherShapeLaysTheHeapOutAgain) {
    Number* corner = nullptr;
    for (Number* block : factory->Blocks())
        if (!corner || block->transform()->localPosition().x + block->transform()->localPosition().y <
                           corner->transform()->localPosition().x + corner->transform()->localPosition().y)
            corner = block;
    factory->SetTray(9, 6, 0.5f);
    ExpectApart();
    EXPECT_EQ(factory->Blocks().size(), 50u);
    for (Number* block : factory->Blocks())
        EXPECT_LT(corner->transform()->localPosition().x + corner->transform()->localPosition().y,
                  block->transform()->localPosition().x + block->transform()->localPosition().y + 1e-4f)
            << "the lower left block stays the lower left";
    factory->SetTray(6, 5, 0.5f);
    EXPECT_EQ(FindObjectsOfType<Number>().size(), 30u);
    ExpectApart();
}

} // namespace
} // namespace nb
