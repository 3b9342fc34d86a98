/*
 * Keeps the heap of number blocks on a grid of cells, recording one block to a cell. A new batch
 * first frees cells by destroying the oldest blocks at rest, then puts copies of the templates in
 * the free cells nearest to randomly drawn points. When the tray changes, the blocks' places are
 * gathered as fractions of the old grid and laid out on the new one. A block taken from the heap
 * keeps its cell until DropStale runs, so the steps that change the tray start with it.
 */
#include "challenge/ins_numbers.h"

#include "challenge/number.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources.h"
#include "util/Rnd.h"

#include <algorithm>
#include <limits>

namespace nb {

namespace {
// Where the blocks of a batch are drawn (local x, y) and the depth of the tray.
constexpr float kDrawMinX = -1.6f, kDrawMaxX = 2.6f;
constexpr float kDrawMinY = 0.6f, kDrawMaxY = 2.8f;
constexpr float kResting = 1e-3f; // parent units from its cell: the block lies there

// Maps a draw range onto 0..1: x = 0.5 within -1.6..2.6 gives 2.1 / 4.2 = 0.5, the middle of a
// tray of whatever size.
float TrayFraction(float value, float min, float max) {
    return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

// In the hand: the pick freezes every axis.
bool Held(const Number& block) {
    const Rigidbody* body = block.GetComponent<Rigidbody>();
    return body && body->constraints() == kFreezeAll;
}

// Held, or on its way somewhere.
bool InFlight(const Number& block, Vec3 cell) {
    // A block flying home has its constraints released, so Held misses it and its distance from
    // the cell tells.
    return Held(block) || Vec3::Distance(block.transform()->localPosition(), cell) > kResting;
}
} // namespace

Transform* InsNumbers::HeapParent() const { return tf()->parent(); }

// A taken block loses its body and moves under the equation root; either change ends its stay
// here.
bool InsNumbers::InHeap(const Number& block) const {
    return block.transform()->parent() == HeapParent() && block.GetComponent<Rigidbody>() != nullptr;
}

// Cells run along x first, centred on the tray: 4 columns at a pitch of 0.5 lie at -0.75, -0.25,
// 0.25 and 0.75 from the centre.
Vec3 InsNumbers::CellPosition(int cell) const {
    const int column = cell % columns_, row = cell / columns_;
    return kTrayCentre + Vec3((float(column) - float(columns_ - 1) / 2) * pitch_,
                              (float(row) - float(rows_ - 1) / 2) * pitch_, 0);
}

// Gives -1 when no cell is free. Distances are measured in cells, and on a tie the lower index
// wins.
int InsNumbers::NearestFreeCell(float u, float v) const {
    const float x = u * float(columns_ - 1), y = v * float(rows_ - 1);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int cell = 0; cell < int(cells_.size()); ++cell) {
        if (cells_[size_t(cell)].block) continue;
        const float dx = float(cell % columns_) - x, dy = float(cell / columns_) - y;
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    }
    return best;
}

void InsNumbers::DropStale() {
    for (Cell& cell : cells_)
        if (cell.block && !InHeap(*cell.block)) cell.block.reset();
}

// A cell whose block has left the heap still counts as taken here, so DropStale must run first.
int InsNumbers::FreeCells() const {
    return int(std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) { return !c.block; }));
}

// A pass frees one cell or ends the loop, so it stops even when the tray has fewer cells than
// asked for.
void InsNumbers::MakeRoom(int cells) {
    while (FreeCells() < cells) {
        Cell* oldest = nullptr;
        for (int i = 0; i < int(cells_.size()); ++i) {
            Cell& cell = cells_[size_t(i)];
            if (cell.block && !InFlight(*cell.block, CellPosition(i)) && (!oldest || cell.age < oldest->age))
                oldest = &cell;
        }
        if (!oldest) return; // everything left is in flight
        // At once: the new block taking this cell must be the one a press there picks.
        DestroyImmediate(oldest->block->sceneObject());
        oldest->block.reset();
    }
}

// The position is local, so the block must already be under the heap's parent.
void InsNumbers::Settle(int cell, Number& block, long long age) {
    cells_[size_t(cell)] = {&block, age};
    block.transform()->SetLocalPosition(CellPosition(cell));
}

void InsNumbers::CreateNumbers() {
    if (!numParent) return;
    DropStale();
    MakeRoom(kBatchSize);
    curCount = 0;
    for (int i = 0; i < kBatchSize; ++i) {
        // Templates are used in child order: with 2 copies apiece, i = 0 and 1 copy child 0 and i
        // = 2 moves on to child 1. numParent needs enough children for the whole batch.
        if (i > 0 && i % kCopiesPerTemplate == 0) ++curCount;
        SceneObject* original = numParent->transform()->GetChild(curCount)->sceneObject();
        const float x = Rnd::Rng(kDrawMinX, kDrawMaxX);
        const float y = Rnd::Rng(kDrawMinY, kDrawMaxY);
        const int cell =
            NearestFreeCell(TrayFraction(x, kDrawMinX, kDrawMaxX), TrayFraction(y, kDrawMinY, kDrawMaxY));
        if (cell < 0) continue; // a tray smaller than a batch
        SceneObject* copy = Instantiate(original);
        copy->transform()->SetParent(HeapParent(), true);
        // Turned and sized in the heap's frame as the template is in its own: every face meets
        // the view, and the tray's scale is the blocks' too.
        copy->transform()->SetLocalRotation(original->transform()->localRotation());
        copy->transform()->SetLocalScale(original->transform()->localScale());
        // A copy without a Number is placed but not recorded, so its cell still counts as free.
        if (Number* block = copy->GetComponent<Number>())
            Settle(cell, *block, arrivals_++);
        else
            copy->transform()->SetLocalPosition(CellPosition(cell));
    }
}

// Fractions carry a place over to a tray of another size: column 1 of 5 is 0.25, which on 9
// columns is column 2.
std::vector<InsNumbers::Placed> InsNumbers::Gather() const {
    std::vector<Placed> placed;
    for (int i = 0; i < int(cells_.size()); ++i) {
        const Cell& cell = cells_[size_t(i)];
        if (!cell.block) continue;
        placed.push_back({cell.block, cell.age,
                          columns_ > 1 ? float(i % columns_) / float(columns_ - 1) : 0.5f,
                          rows_ > 1 ? float(i / columns_) / float(rows_ - 1) : 0.5f, Held(*cell.block)});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.age < b.age; });
    return placed;
}

void InsNumbers::Lay(std::vector<Placed> placed) {
    // Blocks in hand choose first: they are never the ones a small tray drops.
    std::stable_partition(placed.begin(), placed.end(), [](const Placed& p) { return p.held; });
    cells_.assign(size_t(columns_ * rows_), Cell{});
    // Among blocks not held, older ones choose first, so a tray that is too small loses the
    // newest, the reverse of MakeRoom.
    for (const Placed& p : placed) {
        const int cell = NearestFreeCell(p.u, p.v);
        if (cell < 0) {
            DestroyImmediate(p.block->sceneObject());
            continue;
        }
        cells_[size_t(cell)] = {p.block, p.age};
        // A held block gets a cell but is not moved; HomeOf gives that place once it is let go.
        if (!p.held) p.block->transform()->SetLocalPosition(CellPosition(cell));
    }
}

// On an unchanged tray the fractions lead back to the same cells, so this puts strayed blocks back
// in their places.
void InsNumbers::Arrange() {
    DropStale();
    Lay(Gather());
}

void InsNumbers::SetTray(int columns, int rows, float pitch) {
    // With no columns, the cell arithmetic would divide by zero.
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    if (columns == columns_ && rows == rows_ && pitch == pitch_) return;
    DropStale();
    const std::vector<Placed> placed = Gather(); // their places on the tray before it changes
    columns_ = columns;
    rows_ = rows;
    pitch_ = pitch;
    Lay(placed);
}

// Oldest first. Being const, it passes over stale cells instead of clearing them.
std::vector<Number*> InsNumbers::Blocks() const {
    std::vector<const Cell*> held;
    for (const Cell& cell : cells_)
        if (cell.block && InHeap(*cell.block)) held.push_back(&cell);
    std::sort(held.begin(), held.end(), [](const Cell* a, const Cell* b) { return a->age < b->age; });
    std::vector<Number*> blocks;
    for (const Cell* cell : held)
        blocks.push_back(cell->block.get());
    return blocks;
}

// A place in the world, worked out from the present tray, so it can change after SetTray. Empty
// for a block that has left the heap or has no cell.
std::optional<Vec3> InsNumbers::HomeOf(const Number& block) const {
    if (!InHeap(block)) return std::nullopt;
    for (int i = 0; i < int(cells_.size()); ++i)
        if (cells_[size_t(i)].block.get() == &block) {
            const Vec3 local = CellPosition(i);
            Transform* parent = HeapParent();
            return parent ? parent->TransformPoint(local) : local;
        }
    return std::nullopt;
}

} // namespace nb
