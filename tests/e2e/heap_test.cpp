// The heap of "Main" as the player sees it: every face readable (covered by no other block's
// face by more than 15%, at least 60% of it showing), whatever the seed, the screen or the
// leftovers of a long fight, and the answer always within reach.
#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace nb {
namespace {

struct Legibility {
    float leastVisible = 1;
    float mostCovered = 0;
    int faces = 0;
    void Add(const Legibility& o) {
        leastVisible = std::min(leastVisible, o.leastVisible);
        mostCovered = std::max(mostCovered, o.mostCovered);
        faces += o.faces;
    }
};

// The faces of the blocks resting in the heap, against each other, the HUD and the equation.
Legibility Measure(Camera& camera, InsNumbers& heap, const std::vector<Rect>& others) {
    std::vector<Number*> resting;
    for (Number* block : heap.Blocks()) {
        const std::optional<Vec3> home = heap.HomeOf(*block);
        if (home && Vec3::Distance(*home, block->transform()->position()) < 1e-3f) resting.push_back(block);
    }
    std::vector<Rect> faces;
    for (Number* block : resting)
        faces.push_back(test::FaceRect(camera, *block));
    Legibility result;
    for (size_t i = 0; i < faces.size(); ++i) {
        std::vector<Rect> rest = faces;
        rest.erase(rest.begin() + long(i));
        const test::FaceView view = test::ViewOfFace(faces[i], rest, others);
        result.leastVisible = std::min(result.leastVisible, view.visible);
        result.mostCovered = std::max(result.mostCovered, view.coveredByBlock);
        ++result.faces;
    }
    return result;
}

std::vector<Rect> Occluders(Camera& camera, Answer* answer) {
    std::vector<Rect> others;
    for (const test::Widget& w : test::HudWidgets(*A::CC()))
        others.push_back(w.rect);
    if (answer)
        if (std::optional<Rect> eq = test::DrawnRect(camera, *answer->transform()->parent()->sceneObject()))
            others.push_back(*eq);
    return others;
}

struct Size {
    int width, height;
};

using test::GameTest;

class HeapViewTest : public GameTest, public ::testing::WithParamInterface<Size> {};

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Eight seeds at each size: the first batch, then three more made over what is left after
// handfuls of blocks have been taken.
TEST_P(HeapViewTest, EveryFaceReadsOverSeedsAndBatches) {
    Legibility all;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        Screen::SetSize(GetParam().width, GetParam().height);
        engine_->LoadSceneNow(kMainScene);
        StartPlay();
        Answer* answer = WaitForEquation();
        ASSERT_NE(answer, nullptr);
        Camera& camera = *Camera::main();
        InsNumbers& heap = *FindObjectOfType<InsNumbers>();
        for (int batch = 0; batch < 4; ++batch) {
            const Legibility seen = Measure(camera, heap, Occluders(camera, answer));
            EXPECT_GE(seen.faces, 40);
            EXPECT_GE(seen.leastVisible, 0.6f) << "batch " << batch;
            EXPECT_LE(seen.mostCovered, 0.15f) << "batch " << batch;
            all.Add(seen);
            std::vector<Number*> blocks = heap.Blocks();
            for (size_t i = 0; i < blocks.size(); i += 2 + size_t(batch))
                DestroyImmediate(blocks[i]->go());
            heap.CreateNumbers();
            Step();
        }
    }
    std::printf("%dx%d: %d faces, least visible %.0f%%, most covered by a block %.0f%%\n", GetParam().width,
                GetParam().height, all.faces, 100 * all.leastVisible, 100 * all.mostCovered);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeapViewTest,
                         ::testing::Values(Size{800, 600}, Size{1280, 720}, Size{540, 960}, Size{2340, 1080}),
                         SizeName);

// Forty thousand frames of play: every equation finds its answer within reach, the heap stays
// within its tray and readable, and the scene holds no more blocks than that.
TEST_F(GameTest, AFortyThousandFrameFightKeepsItsHeap) {
    Autoplay autoplay(*engine_, {.levels = 1000, .maxSecondsPerLevel = 300, .out = nullptr});
    Ref<InsNumbers> heap;      // of the level being played: each level is a new scene
    Ref<Answer> seen, checked; // the equation made last, and the one checked after its first run
    int equations = 0;
    Legibility all;
    for (int frame = 0; frame < 40'000 && !autoplay.finished(); ++frame) {
        Step();
        if (!heap) heap = FindObjectOfType<InsNumbers>();
        ChoseController* hand = chose();
        Answer* live = hand ? hand->LiveAnswer() : nullptr;
        if (live && live == seen.get() && live != checked.get()) { // its first run is over
            checked = live;
            ++equations;
            ASSERT_TRUE(live->Reachable())
                << "frame " << frame << ": no block of " << live->answer << " within reach";
        }
        seen = live;
        if (frame % 400 == 0 && heap) {
            const size_t cells = size_t(heap->columns() * heap->rows());
            ASSERT_LE(FindObjectsOfType<Number>().size(), cells + 2) << "frame " << frame;
            Camera& camera = *Camera::main();
            const Legibility seen = Measure(camera, *heap, Occluders(camera, live));
            EXPECT_GE(seen.leastVisible, 0.6f) << "frame " << frame;
            EXPECT_LE(seen.mostCovered, 0.15f) << "frame " << frame;
            all.Add(seen);
        }
    }
    EXPECT_FALSE(autoplay.finished()) << "no level got stuck";
    EXPECT_GT(equations, 100); // about fifteen a level: several fresh batches
    std::printf("40,000 frames: %d equations, %zu levels, least visible %.0f%%, most covered %.0f%%\n",
                equations, autoplay.results().size(), 100 * all.leastVisible, 100 * all.mostCovered);
}

} // namespace
} // namespace nb
