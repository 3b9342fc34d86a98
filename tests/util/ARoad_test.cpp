/*
 * Checks how road codes become tile positions and rotations, how overlaps are found, and how
 * random roads are searched for. Fixed tables pin the small steps: a code plus the two cells
 * before it gives the next cell, and a list of codes gives a layout. The random tests then run one
 * seed through RoadCheck::Scan and RoadCheck::Indexed and expect equal roads. The random generator
 * is shared state, so a test seeds it, or restores a saved state, right before the call it wants
 * to repeat.
 */
#include "util/ARoad.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/random.h"

namespace nb {
namespace {

using enum RoadDir;
using Dirs = std::vector<RoadDir>;

// Drops codes and rotations so that a layout can be compared with a plain list of cells, in road
// order.
std::vector<Int3> Positions(const std::vector<RoadData>& datas) {
    std::vector<Int3> p;
    for (const RoadData& d : datas)
        p.push_back(d.pos);
    return p;
}

// insert reports false in second when the cell is already in the set, so the walk stops at the
// first repeat. An empty road counts as distinct. This compares exact cells and knows nothing of
// the stricter overlap rules between levels.
bool AllCellsDistinct(const std::vector<RoadData>& datas) {
    std::unordered_set<Int3> cells;
    for (const RoadData& d : datas) {
        if (!cells.insert(d.pos).second) return false;
    }
    return true;
}

// A tile's code decides where the next tile goes, not where the tile itself lies, so the last code
// moves nothing. Turns are relative to the arrival heading: in {LD, RU, FD} the first code leads
// to (-1, -1, 0), and a right turn while heading along -x points to +z, which with the step up
// gives (-1, 0, 1).
TEST(ARoad, LayoutFromCodes) {
    struct Case {
        Dirs dirs;
        std::vector<Int3> positions;
    };
    const Case cases[] = {
        {{}, {}},
        {{F, F, F}, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}},
        {{L, F}, {{0, 0, 0}, {-1, 0, 0}}},
        {{R, R, R, R, F}, {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}, {0, 0, 0}}}, // unchecked
        {{FU, F}, {{0, 0, 0}, {0, 1, 1}}},
        {{LD, RU, FD}, {{0, 0, 0}, {-1, -1, 0}, {-1, 0, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<RoadData> datas = ARoad::RoadDirs2Datas(c.dirs);
        EXPECT_EQ(Positions(datas), c.positions);
        for (size_t k = 0; k < datas.size(); ++k)
            EXPECT_EQ(datas[k].dir, c.dirs[k]);
    }
    std::vector<RoadData> straight = ARoad::RoadDirs2Datas({F, F, F});
    for (const RoadData& d : straight)
        EXPECT_TRUE(d.rot == Quat::identity);
    // The second tile is entered along -x because the first one turned left, so its rotation must
    // face left although its own code is F.
    EXPECT_TRUE(ARoad::RoadDirs2Datas({L, F})[1].rot * Vec3::forward == Vec3::left);
}

TEST(ARoad, NextPositionIsTheRoundedTurnedOffset) {
    // The reference: the code's offset turned by the arrival heading, then rounded.
    auto reference = [](RoadDir dir, Int3 prvPrv, Int3 prv) {
        // The y difference is left out, so a climb does not tilt the heading. The arrivals (0, 0,
        // 0) and (0, 4, 0) therefore pass a zero direction, and RoadCurPos must match what
        // LookRotation gives for that too.
        Quat h = Quat::LookRotation({float(prv.x - prvPrv.x), 0, float(prv.z - prvPrv.z)});
        Vec3 p = Vec3(prv) + h * Vec3(RoadDirOffset(dir));
        // Rounding matters for slanted arrivals. Arriving along (1, -1, 1), code F turns (0, 0, 1)
        // into about (0.71, 0, 0.71), so the tile after (3, -2, 7) is (4, -2, 8). Arriving along
        // (-2, 0, 1) gives about (-0.89, 0, 0.45), which rounds to (2, -2, 7).
        return Int3{int(std::lrint(p.x)), int(std::lrint(p.y)), int(std::lrint(p.z))};
    };
    const Int3 arrivals[] = {{0, 0, 1}, {0, 0, -3}, {2, 0, 0},  {-1, 0, 0},
                             {0, 0, 0}, {0, 4, 0},  {1, -1, 1}, {-2, 0, 1}};
    const Int3 prv{3, -2, 7};
    for (Int3 arrival : arrivals) {
        for (RoadDir dir : EnumList<RoadDir>::Values()) {
            EXPECT_EQ(ARoad::RoadCurPos(dir, prv - arrival, prv), reference(dir, prv - arrival, prv))
                << int(dir) << " arriving along " << arrival.x << "," << arrival.y << "," << arrival.z;
        }
    }
}

TEST(ARoad, HeadingIgnoresTheVerticalDifference) {
    EXPECT_TRUE(ARoad::RoadCurRot({0, 0, 0}, {0, 5, 1}) == ARoad::RoadCurRot({0, 0, 0}, {0, 0, 1}));
    // With no tiles to read, a negative index still gives a cell on the straight line through the
    // origin, here z = -3.
    EXPECT_EQ(ARoad::RoadDatasPos({}, -3), (Int3{0, 0, -3}));
}

TEST(ARoad, AddDatasReportsTheLastTile) {
    std::vector<RoadData> datas;
    // Starts with a value that differs from the expected F, so the check below fails if the call
    // leaves it unwritten.
    RoadDir dir = LD;
    Int3 prv, cur;
    // The leading F is the code of the tile before the list and carries the road from (0, 0, -1)
    // to (0, 0, 0). The list then adds (0, 0, 1) by its F and (1, 0, 1) by its R. The three
    // outputs describe the end of the road, ready to continue from.
    ARoad::RoadAddDatas(F, {0, 0, -2}, {0, 0, -1}, {F, R, F}, datas, dir, prv, cur);
    EXPECT_EQ(Positions(datas), (std::vector<Int3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}));
    EXPECT_EQ(dir, F);
    EXPECT_EQ(prv, (Int3{0, 0, 1}));
    EXPECT_EQ(cur, (Int3{1, 0, 1}));
}

// One existing tile at the origin; a single look-ahead tile placed by the code `code` at q.
TEST(ARoad, OverlapRulesAgreeBetweenScanAndIndex) {
    struct Case {
        const char* name;
        RoadDir existing;
        Int3 q;
        RoadDir code;
        bool overlap;
    };
    // The rows fit one rule: an up tile also takes the cell above it, a down tile also takes the
    // cell below it, and two tiles overlap when they share a cell. LU at y = -2 takes -2 and -1,
    // and LD at 0 takes 0 and -1, so they meet at -1. FD at 2 takes 2 and 1, which misses the 0
    // and -1 of FD at 0.
    const Case cases[] = {
        {"same cell", F, {0, 0, 0}, F, true},
        {"level below a down tile", FD, {0, -1, 0}, F, true},
        {"level below a level tile", F, {0, -1, 0}, F, false},
        {"level above an up tile", FU, {0, 1, 0}, R, true},
        {"level above a level tile", F, {0, 1, 0}, R, false},
        {"up below any tile", F, {0, -1, 0}, FU, true},
        {"up two below a down tile", LD, {0, -2, 0}, LU, true},
        {"up two below a level tile", F, {0, -2, 0}, LU, false},
        {"down above any tile", L, {0, 1, 0}, RD, true},
        {"down two above an up tile", RU, {0, 2, 0}, FD, true},
        {"down two above a down tile", FD, {0, 2, 0}, FD, false},
        {"beside", F, {1, 0, 0}, F, false},
    };
    for (const Case& c : cases) {
        std::vector<RoadData> datas{RoadData(c.existing, {0, 0, 0}, Quat::identity)};
        // Arriving along +z at q - (0, 0, 1) with code F puts the first look-ahead tile on q.
        Int3 prv = c.q - Int3{0, 0, 1}, prvPrv = c.q - Int3{0, 0, 2};
        const Dirs dirs{c.code};
        EXPECT_EQ(ARoad::RoadIsOverlap(F, prvPrv, prv, dirs, datas), c.overlap) << c.name;
        // The grid is built from the same tiles as the scan above, so an answer that differs
        // between the two lines points at the index and not at the table.
        EXPECT_EQ(ARoad::RoadIsOverlap(F, prvPrv, prv, dirs, RoadGrid(datas)), c.overlap) << c.name;
    }
}

TEST(ARoad, LookAheadFollowsTheCodes) {
    // The second look-ahead tile goes where the first one's code leads: right of (0, 0, 0).
    std::vector<RoadData> datas{RoadData(F, {1, 0, 0}, Quat::identity)};
    const Dirs dirs{R, F};
    EXPECT_TRUE(ARoad::RoadIsOverlap(F, {0, 0, -2}, {0, 0, -1}, dirs, datas));
    // With L in front, the second look-ahead tile goes to (-1, 0, 0) and misses the tile at (1, 0,
    // 0).
    EXPECT_FALSE(ARoad::RoadIsOverlap(F, {0, 0, -2}, {0, 0, -1}, Dirs{L, F}, datas));
}

TEST(ARoad, RandomRoadHasItsShape) {
    Random::InitState(5);
    // The total of 10 includes the 2 start tiles and the 2 closing tiles, which leaves 6 for the
    // random part. The closing tiles are 8 and 9, and both must carry F.
    std::vector<RoadData> road = ARoad::RoadCreateDatas(10, 2, 2);
    ASSERT_EQ(road.size(), 10u);
    EXPECT_EQ(road[0].pos, (Int3{0, 0, 0}));
    EXPECT_EQ(road[1].pos, (Int3{0, 0, 1}));
    EXPECT_EQ(road[2].dir, F);
    EXPECT_EQ(road[8].dir, F);
    EXPECT_EQ(road[9].dir, F);
    EXPECT_TRUE(AllCellsDistinct(road));
    // Every tile lies where its predecessor's code sends it.
    for (size_t k = 2; k < road.size(); ++k) {
        EXPECT_EQ(ARoad::RoadCurPos(road[k - 1].dir, road[k - 2].pos, road[k - 1].pos), road[k].pos) << k;
    }
}

TEST(ARoad, ScanAndIndexLayTheSameRoads) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        for (int n : {10, 120, 600}) {
            Random::InitState(seed);
            std::vector<RoadData> scan = ARoad::RoadCreateDatas(n, 2, 2, RoadCheck::Scan);
            // Must be read before the generator is seeded again, or the scan's final state would
            // be lost.
            Random::State afterScan = Random::GetState();
            Random::InitState(seed);
            std::vector<RoadData> indexed = ARoad::RoadCreateDatas(n, 2, 2, RoadCheck::Indexed);
            ASSERT_EQ(scan.size(), size_t(n)) << seed;
            // An assertion and not an expectation, because equal position lists also prove equal
            // lengths, which the loop below needs to index both roads by k.
            ASSERT_EQ(Positions(indexed), Positions(scan)) << "seed " << seed << " n " << n;
            for (size_t k = 0; k < scan.size(); ++k) {
                ASSERT_EQ(indexed[k].dir, scan[k].dir);
                ASSERT_TRUE(indexed[k].rot == scan[k].rot);
            }
            // Equal roads are not enough. If one search drew more numbers, whatever draws from the
            // generator next would differ between the two modes.
            EXPECT_EQ(Random::GetState(), afterScan) << "both must consume the same draws";
            EXPECT_TRUE(AllCellsDistinct(indexed)) << seed;
        }
    }
}

// Pins the layouts and the draws after them, bit for bit, as they were before the search was
// made faster: a faster search must lay exactly these roads from the same seeds.
TEST(ARoad, RandomRoadsKeepTheirPinnedLayouts) {
    // Folds the bytes of the road and of the generator state into one number. Since a byte is
    // xored in before the multiplication, order counts as well as content, and the unsigned
    // product wraps by definition.
    auto fingerprint = [](const std::vector<RoadData>& road, const Random::State& after) {
        uint64_t hash = 14695981039346656037ull;
        auto mix = [&hash](const void* data, size_t bytes) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < bytes; ++i)
                hash = (hash ^ p[i]) * 1099511628211ull;
        };
        // The fields are mixed one at a time, so padding inside RoadData cannot leak in. The
        // result still depends on field widths and exact float bits: a wider RoadDir, or -0 in
        // place of 0 in a rotation, changes the fingerprint even if the road looks the same.
        for (const RoadData& tile : road) {
            mix(&tile.dir, sizeof tile.dir);
            mix(&tile.pos, sizeof tile.pos);
            mix(&tile.rot, sizeof tile.rot);
        }
        mix(after.data(), sizeof after);
        return hash;
    };
    struct Case {
        uint64_t seed;
        int n;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {0, 10, 18421203344796604614ull},     {7, 600, 391919176063500885ull},
        {19, 2000, 13992824399970742073ull},  {123, 2000, 977661141676125494ull},
        {2024, 5000, 9073907449730491579ull},
    };
    for (const Case& c : cases) {
        for (RoadCheck check : {RoadCheck::Scan, RoadCheck::Indexed}) {
            // Seeding belongs in the inner loop, since the run with the other check has already
            // moved the generator on. Both modes are held to the same pinned number.
            Random::InitState(c.seed);
            std::vector<RoadData> road = ARoad::RoadCreateDatas(c.n, 2, 2, check);
            EXPECT_EQ(fingerprint(road, Random::GetState()), c.fingerprint)
                << "seed " << c.seed << " n " << c.n;
        }
    }
}

TEST(ARoad, ScanAndIndexAgreeAmongCrowdedTiles) {
    // Scattered obstacles (some sharing a cell) force the walk to backtrack often.
    for (uint64_t seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        std::vector<RoadData> obstacles = ARoad::RoadDirs2Datas({F, F});
        for (int i = 0; i < 150; ++i) {
            // The obstacles begin at z = 2, which keeps the cells of the two start tiles at z = 0
            // and z = 1 clear.
            Int3 cell{Random::Range(-4, 5), Random::Range(-3, 4), Random::Range(2, 11)};
            obstacles.emplace_back(RoadDir(Random::Range(0, 9)), cell, Quat::identity);
        }
        std::vector<RoadData> results[2];
        bool done[2] = {false, false};
        // Saved after the obstacles have used their draws, so both walks begin from the same point
        // in the sequence.
        Random::State start = Random::GetState();
        for (int k = 0; k < 2; ++k) {
            Random::SetState(start);
            // Each walk gets its own copy, because the search changes the list it is given.
            results[k] = obstacles;
            ARoad::RoadCreateData(F, F, {0, 0, 0}, {0, 0, 1}, 0, 40, results[k], done[k],
                                  k == 0 ? RoadCheck::Scan : RoadCheck::Indexed);
        }
        // The walk may fail among these obstacles. The test accepts that, as long as both modes
        // fail on the same seeds and leave equal lists.
        EXPECT_EQ(done[0], done[1]) << seed;
        EXPECT_EQ(Positions(results[0]), Positions(results[1])) << seed;
    }
}

TEST(ARoad, ShortOrEmptyRandomParts) {
    // No random part, and no start tiles to close from: the closing tiles start at the origin.
    EXPECT_EQ(Positions(ARoad::RoadCreateDatas(2, 0, 2)), (std::vector<Int3>{{0, 0, 0}, {0, 0, 1}}));
    // 3 - 3 - 3 leaves nothing for the random part, so the result is the 3 start tiles plus the 3
    // closing ones: six tiles, more than the 3 asked for.
    EXPECT_EQ(Positions(ARoad::RoadCreateDatas(3, 3, 3)),
              (std::vector<Int3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}}));
}

TEST(ARoad, BlockedSearchLeavesTheListAsItWas) {
    std::vector<RoadData> datas = ARoad::RoadDirs2Datas({F, F});
    datas.emplace_back(F, Int3{0, 0, 2}, Quat::identity); // the cell the search would take first
    std::vector<RoadData> before = datas;
    // The list is not reset between the two modes, so a tile left behind by the first would show
    // up in the second comparison as well.
    for (RoadCheck check : {RoadCheck::Scan, RoadCheck::Indexed}) {
        bool isDone = false;
        ARoad::RoadCreateData(F, F, {0, 0, 0}, {0, 0, 1}, 0, 5, datas, isDone, check);
        EXPECT_FALSE(isDone);
        EXPECT_EQ(Positions(datas), Positions(before));
    }
}

// A search that called itself once per tile would nest about 20000 calls deep here, so this guards
// the search against becoming recursive again in that way.
TEST(ARoad, LongRoadNeedsNoDeepCallStack) {
    Random::InitState(9);
    std::vector<RoadData> road = ARoad::RoadCreateDatas(20000, 2, 2);
    EXPECT_EQ(road.size(), 20000u);
    EXPECT_TRUE(AllCellsDistinct(road));
}

} // namespace
} // namespace nb
