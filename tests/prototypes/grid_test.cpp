/*
 * Exercises the grid containers and their cell objects as plain data, with no rendering or input.
 * Small grids are built with known contents, then read and written by cell index or by world
 * point, while listeners record the change events that come back. Both ways of addressing a cell
 * share one floor-based mapping, and positions outside the grid read as an empty value and swallow
 * writes. The integer grid adds clamping to 0..100 and a diamond-shaped paint, whose expected
 * values are tabulated by distance. Cell objects close the loop by announcing their own changes
 * through the grid that holds them.
 */
#include "prototypes/grid.h"
#include "prototypes/grid_int.h"
#include "prototypes/grid_objects.h"

#include "platform/engine.h"
#include "platform/errors.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace nb {
namespace {

// Comparisons that pass through a quaternion rotation need this tolerance; results of plain sums
// and products are compared exactly.
constexpr test::Near ExpectNear{1e-5f};

// 4 x 3 cells of 2 units from (-4, 1, 0); cell (x, y) holds 10 * x + y.
std::unique_ptr<Grid<int>> NumberedGrid(Ref<Transform> parent = {}) {
    // With y at most 2 the numbers run from 0 to 32 without repeats. Cell (0, 0) holds 0, the same
    // value an outside read gives, so a 0 alone does not tell the two apart.
    return std::make_unique<Grid<int>>(
        4, 3, 2.0f, Vec3(-4, 1, 0), [](Grid<int>&, int x, int y) { return 10 * x + y; }, parent);
}

// The cell is floor((point - origin) / cell size) per axis, with no clamping to the grid. For (-5,
// 1) that is (-5 + 4) / 2 = -0.5, hence -1; truncation would give 0 and pull points left of the
// grid into its first column.
TEST(Grid, WorldPointsMapToCellsByFloorIgnoringZ) {
    auto grid = NumberedGrid();
    const struct {
        Vec3 point;
        Int2 cell;
    } cases[] = {
        {{-4, 1, 0}, {0, 0}},        // the origin corner belongs to cell (0, 0)
        {{-2.01f, 2.99f, 0}, {0, 0}}, // just inside its far corner
        {{-2, 3, 0}, {1, 1}},
        {{3.9f, 6.9f, 0}, {3, 2}},   // the last cell
        {{-5, 1, 0}, {-1, 0}},       // half a cell left of the origin: floor, not truncation
        {{-4, 0.5f, 0}, {0, -1}},    // a quarter cell below
        {{-4, 1, 99}, {0, 0}},       // z plays no part
        {{4, 7, 0}, {4, 3}},         // one past the end on both axes
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid->GetXY(c.point), c.cell) << c.point.x << ", " << c.point.y;

    // Converting not-a-number to an integer is undefined in C++, so it has to be caught before the
    // cast. The test asks only for an outside cell, not for a particular index.
    Int2 nan = grid->GetXY({std::nanf(""), 2, 0});
    EXPECT_FALSE(grid->Contains(nan.x, nan.y)) << "not-a-number lands outside, not on cell 0";
}

TEST(Grid, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
    auto grid = NumberedGrid();
    int raised = 0;
    Connection c = grid->OnGridObjectChanged += [&](const void*, const OnGridObjectChangedEventArgs&) { ++raised; };
    // The first four each break a single bound by one step. The extreme pair would overflow index
    // arithmetic done ahead of the bounds check.
    const Int2 outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MAX}};
    for (Int2 cell : outside) {
        EXPECT_EQ(grid->GetGridObject(cell.x, cell.y), 0);
        grid->SetGridObject(cell.x, cell.y, 7);
    }
    grid->SetGridObject(Vec3(-5, 1, 0), 7); // half a cell left of the origin
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(grid->GetGridObject(Vec3(-5, 1, 0)), 0);

    auto cells = std::make_unique<HeatMapGrid>(2, 2, 1.0f, Vec3::zero, HeatMapGridObject::Create);
    EXPECT_EQ(cells->GetGridObject(-1, 0), nullptr);
    // Filled with true, so the false read at (2, 0) can only be the empty value and not a stored
    // flag.
    BoolGrid flags(2, 2, 1.0f, Vec3::zero, [](BoolGrid&, int, int) { return true; });
    EXPECT_FALSE(flags.GetGridObject(2, 0));
    EXPECT_TRUE(flags.GetGridObject(1, 1));
}

TEST(Grid, IsFilledXOuterYInnerByTheFactoryWithTheGridBeingBuilt) {
    std::vector<std::pair<int, int>> calls;
    const Grid<int>* seen = nullptr;
    // The factory runs inside the constructor and gets a reference to the final object, so a cell
    // may keep its address. The other cells are not filled yet at that point, and a factory should
    // not count on reading them.
    Grid<int> grid(2, 3, 1.0f, Vec3::zero, [&](Grid<int>& g, int x, int y) {
        seen = &g;
        calls.emplace_back(x, y);
        return 0;
    });
    EXPECT_EQ(seen, &grid);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(grid.GetWidth(), 2);
    EXPECT_EQ(grid.GetHeight(), 3);
    EXPECT_EQ(grid.GetCellSize(), 1.0f);
    EXPECT_THROW(Grid<int>(-1, 3, 1.0f, Vec3::zero, [](Grid<int>&, int, int) { return 0; }), UsageError);
}

TEST(Grid, SetReplacesTheCellAndRaisesWithTheGridAsSender) {
    auto grid = NumberedGrid();
    // Senders are recorded as bare addresses because an event may come from the grid itself or
    // from an object in one of its cells.
    std::vector<std::pair<const void*, Int2>> raised;
    Connection c = grid->OnGridObjectChanged += [&](const void* sender, const OnGridObjectChangedEventArgs& e) {
        raised.push_back({sender, {e.x, e.y}});
    };
    grid->SetGridObject(2, 1, 99);
    // (3.5 + 4) / 2 = 3.75 and (6.5 - 1) / 2 = 2.75, which floor to 3 and 2.
    grid->SetGridObject(Vec3(3.5f, 6.5f, 0), 77); // cell (3, 2)
    EXPECT_EQ(grid->GetGridObject(2, 1), 99);
    EXPECT_EQ(grid->GetGridObject(3, 2), 77);
    EXPECT_EQ(grid->GetGridObject(Vec3(-3, 2, 0)), 0); // (0, 0) untouched
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0], (std::pair<const void*, Int2>{grid.get(), {2, 1}}));
    EXPECT_EQ(raised[1], (std::pair<const void*, Int2>{grid.get(), {3, 2}}));

    // The trigger passes sender and coordinates on unchanged and stores nothing. Cell objects
    // depend on this to name themselves as the sender.
    int cellObject = 0;
    grid->TriggerGridObjectChanged(&cellObject, 40, -5); // not bounds-checked
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[2], (std::pair<const void*, Int2>{&cellObject, {40, -5}}));
}

// Traced for cell (1, 2): the corner is (1 * 2 - 4, 2 * 2 + 1) = (-2, 5) and ignores the parent.
// The local centre is (1.5 * 2, 2.5 * 2) = (3, 5), without the origin. The parent's quarter turn
// makes that (-5, 3), and its position (10, 0, 5) moves it to (5, 3, 5).
TEST(Grid, PlacementsAreCellCentresThroughTheParent) {
    Engine engine;
    SceneObject* holder = SceneObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 5});
    holder->transform()->SetRotation(Quat::Euler(0, 0, 90));
    auto grid = NumberedGrid(holder->transform());

    ExpectNear(grid->GetWorldPosition(1, 2), {-2, 5, 0}); // the corner, with the origin
    ExpectNear(grid->GetLocalPLacement(1, 2), {3, 5, 0}); // the centre, without it
    ExpectNear(grid->GetWorldPLacement(1, 2), {10 - 5, 3, 5});
    EXPECT_EQ(NumberedGrid()->GetWorldPLacement(1, 2), Vec3(3, 5, 0)) << "no parent: the world";
}

// ------------------------------------------------------------------------------- GridInt

TEST(GridInt, StoresValuesClampedTo0To100AndRaisesPerStore) {
    GridInt grid(3, 3, 1.0f, Vec3::zero);
    std::vector<Int2> raised;
    Connection c = grid.OnGridValueChanged += [&](GridInt* sender, const OnGridValueChangedEventArgs& e) {
        EXPECT_EQ(sender, &grid);
        raised.push_back({e.x, e.y});
    };
    // Neighbouring rows store different values, so the event count below says nothing about
    // storing the same value twice.
    const struct {
        int set, stored;
    } cases[] = {{42, 42}, {250, 100}, {-3, 0}, {100, 100}, {0, 0}, {INT_MAX, 100}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        grid.SetValue(1, 2, c.set);
        EXPECT_EQ(grid.GetValue(1, 2), c.stored) << c.set;
    }
    EXPECT_EQ(raised.size(), std::size(cases));

    grid.SetValue(3, 0, 50);
    // -0.5 floors to column -1. Truncation would put the 50 into cell (0, 0) and raise an extra
    // event.
    grid.SetValue(Vec3(-0.5f, 0, 0), 50);
    EXPECT_EQ(raised.size(), std::size(cases)) << "outside: no store, no event";
    EXPECT_EQ(grid.GetValue(3, 0), 0);
    // This is cell (1, 2) addressed by point; it still holds the 0 that INT_MIN was clamped to in
    // the last row of the table.
    EXPECT_EQ(grid.GetValue(Vec3(1.5f, 2.5f, 0)), 0);

    grid.SetValue(Vec3(0.5f, 0.5f, 0), 60);
    grid.AddValue(0, 0, 30);
    EXPECT_EQ(grid.GetValue(0, 0), 90);
    grid.AddValue(0, 0, INT_MAX); // the sum does not wrap round to a negative value
    EXPECT_EQ(grid.GetValue(0, 0), 100);
    grid.AddValue(0, 0, INT_MIN);
    EXPECT_EQ(grid.GetValue(0, 0), 0);
}

// What the diamond paint must leave on a fresh grid: per Manhattan distance from the centre.
struct PaintCase {
    const char* name;
    // The value is added in full up to fullValueRange. Beyond it, each step of distance takes off
    // s = value / (totalRange - fullValueRange), rounded to an integer. Painting covers distances
    // below totalRange, so totalRange 4 reaches distance 3.
    int value, fullValueRange, totalRange;
    Int2 centre;
    std::map<int, int> byDistance; // distance -> value; farther cells stay 0
};

// Halves in s round to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4. For value 7 with
// ranges 1 and 3, distance 2 therefore gets 7 - 4 = 3.
TEST(GridInt, DiamondPaintAddsOncePerCellByDistance) {
    const PaintCase cases[] = {
        {"the worked example: s = 10 / 2 = 5", 10, 2, 4, {10, 10}, {{0, 10}, {1, 10}, {2, 10}, {3, 5}}},
        {"s = 5 / 2 = 2.5 rounds down to 2", 5, 1, 3, {10, 10}, {{0, 5}, {1, 5}, {2, 3}}},
        {"s = 7 / 2 = 3.5 rounds up to 4", 7, 1, 3, {10, 10}, {{0, 7}, {1, 7}, {2, 3}}},
        {"fullValueRange 0 fades from the centre: s = 2.5 -> 2", 10, 0, 4, {10, 10}, {{0, 10}, {1, 8}, {2, 6}, {3, 4}}},
        {"no fade when totalRange <= fullValueRange", 30, 5, 2, {10, 10}, {{0, 30}, {1, 30}}},
        {"a single cell", 40, 1, 1, {10, 10}, {{0, 40}}},
        {"totalRange 0 paints nothing", 40, 1, 0, {10, 10}, {}},
        {"a negative totalRange paints nothing", 40, 1, -3, {10, 10}, {}},
        {"at a corner the missing cells are skipped", 20, 1, 3, {0, 0}, {{0, 20}, {1, 20}, {2, 10}}},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid per case keeps sums from carrying over. The half-unit origin puts the
        // corner of cell (10, 10) at (9.5, 9.5), exactly representable in a float, so the paint
        // below starts in the intended cell.
        GridInt grid(21, 21, 1.0f, Vec3(-0.5f, -0.5f, 0));
        std::map<std::pair<int, int>, int> events;
        // Counting per cell exposes a diamond assembled from quadrants that overlap: cells on the
        // axes would be added to more than once.
        Connection conn = grid.OnGridValueChanged += [&](GridInt*, const OnGridValueChangedEventArgs& e) {
            ++events[{e.x, e.y}];
        };
        grid.AddValue(grid.GetWorldPosition(c.centre.x, c.centre.y), c.value, c.fullValueRange, c.totalRange);

        size_t expectedEvents = 0;
        for (int x = 0; x < 21; ++x)
            for (int y = 0; y < 21; ++y) {
                int distance = std::abs(x - c.centre.x) + std::abs(y - c.centre.y);
                auto it = c.byDistance.find(distance);
                EXPECT_EQ(grid.GetValue(x, y), it == c.byDistance.end() ? 0 : it->second) << x << ", " << y;
                if (it != c.byDistance.end()) {
                    ++expectedEvents;
                    EXPECT_EQ((events[{x, y}]), 1) << "one addition per cell at " << x << ", " << y;
                }
            }
        // The lookup with [] above inserts a zero entry for a cell that raised nothing. Dropping
        // those leaves real events only, so the size check also catches events from cells beyond
        // the diamond.
        std::erase_if(events, [](const auto& e) { return e.second == 0; });
        EXPECT_EQ(events.size(), expectedEvents);
    }
}

TEST(GridInt, DiamondPaintOfTheWorkedExampleChanges25Cells) {
    GridInt grid(9, 9, 1.0f, Vec3::zero);
    int raised = 0;
    Connection c = grid.OnGridValueChanged += [&](GridInt*, const OnGridValueChangedEventArgs&) { ++raised; };
    // The point lies in cell (4, 4), four cells from each edge, so a diamond of radius 3 fits
    // whole. Distance d > 0 has 4 * d cells, giving 1 + 4 + 8 + 12 = 25.
    grid.AddValue(Vec3(4.5f, 4.5f, 0), 10, 2, 4);
    EXPECT_EQ(raised, 1 + 4 + 8 + 12);
    grid.AddValue(Vec3(4.5f, 4.5f, 0), 95, 2, 4); // sums clamp at 100
    EXPECT_EQ(grid.GetValue(4, 4), 100);
    EXPECT_EQ(grid.GetValue(4, 7), 52); // 5 + 95 - (95 / 2 = 47.5, rounded to 48)
}

// ------------------------------------------------------------------------------- cell objects

TEST(HeatMapGridObject, AddValueClampsAndReportsTheChangeThroughItsGrid) {
    HeatMapGrid grid(3, 2, 1.0f, Vec3::zero, HeatMapGridObject::Create);
    std::shared_ptr<HeatMapGridObject> cell = grid.GetGridObject(2, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->grid, &grid);
    EXPECT_EQ(std::make_pair(cell->x, cell->y), std::make_pair(2, 1));
    EXPECT_EQ(cell->value, 0);

    std::vector<std::pair<const void*, Int2>> raised;
    Connection c = grid.OnGridObjectChanged += [&](const void* sender, const OnGridObjectChangedEventArgs& e) {
        raised.push_back({sender, {e.x, e.y}});
    };
    // The additions build on each other: 37 + 90 = 127 is held at 100, and 100 - 150 at 0. The
    // INT_MAX row starts from 0 and the INT_MIN row from 100.
    const struct {
        int add, value;
    } steps[] = {{5, 5}, {32, 37}, {90, 100}, {-150, 0}, {INT_MAX, 100}, {INT_MIN, 0}, {37, 37}};
    for (const auto& s : steps) {
        cell->AddValue(s.add);
        EXPECT_EQ(cell->value, s.value) << s.add;
    }
    ASSERT_EQ(raised.size(), std::size(steps));
    // The sender is the cell object, not the grid, although listeners subscribe at the grid.
    EXPECT_EQ(raised.back(), (std::pair<const void*, Int2>{cell.get(), {2, 1}}));
    EXPECT_FLOAT_EQ(cell->GetValueNormalized(), 0.37f);
    EXPECT_EQ(cell->ToString(), "37");
}

TEST(StringGridObject, PrintsLettersOverNumbers) {
    StringGrid grid(2, 2, 1.0f, Vec3::zero, StringGridObject::Create);
    std::shared_ptr<StringGridObject> cell = grid.GetGridObject(1, 0);
    ASSERT_TRUE(cell);
    // The line break is written even when both halves are empty.
    EXPECT_EQ(cell->ToString(), "\n");
    cell->letters = "AB";
    cell->numbers = "12";
    EXPECT_EQ(cell->ToString(), "AB\n12");
}

} // namespace
} // namespace nb
