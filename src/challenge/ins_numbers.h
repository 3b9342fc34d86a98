// InsNumbers: the number-block factory, and the heap of blocks it keeps readable.
//
//   factory->numParent = holder;   // the ten block templates as its children 0..9, in digit order
//   factory->CreateNumbers();      // a batch; also done at the first run
//   factory->SetTray(11, 5, 0.5f); // another shape of tray: the heap is laid out again
//   factory->HomeOf(block)         // where a block of the heap rests (world space)
//
// A batch is 50 blocks, five copies of each template in template order. Each block's place is
// drawn as it always was, local (x, y) with x in [-1.6, 2.6] and y in [0.6, 2.8] (two draws of
// the shared generator per block, in that order), and the drawn point then chooses the block's
// cell: the free cell of the tray nearest to where the point falls on it. The tray is a grid of
// `columns` × `rows` cells `pitch` apart at z = 0.5, centred on the middle of the draw range, in
// the frame of the factory's parent (its scene root when it has none); the blocks are placed
// there, turned and sized in that frame as the template is in its own, so no block ever covers
// another (with a template no wider than `pitch`), every face looks the same way, and the
// parent's scale sizes the heap as a whole. The default tray (10 × 5 cells 0.46 apart) keeps
// every block inside the draw range.
//
// A block belongs to the heap while it is a child of that parent with its Rigidbody; a block
// taken into a slot leaves it and frees its cell. The heap never holds more blocks than the tray
// has cells: when a batch finds fewer free cells than it needs, the blocks that have rested
// there longest are removed at once to make room, and a block that is in flight (out of its
// cell: held, or on its way back) is never one of them. So old blocks never bury new ones and a
// long fight never piles blocks up. A tray too small for a whole batch makes as many blocks as
// it has room for.
//
// Arrange() lays the heap out again: every block takes the free cell nearest to where its cell
// was on the tray, the blocks in the hand first (held: their bodies frozen by the pick) and then
// the others oldest first, and all but the held ones are put there at once (a tray with fewer
// cells than blocks drops the newest of the others).
//
// Keep `numParent` out of play (a detached template or an inactive object) so that its
// templates are not blocks. Fewer than ten templates is a designer error: std::out_of_range.
//
// Depends on: core/mb.h, challenge/number.h, platform/resources.h (Instantiate),
// platform/physics/rigidbody.h, util/Rnd.h.
#pragma once

#include "core/mb.h"

#include <optional>
#include <vector>

namespace nb {

class Number;

class InsNumbers : public MB {
  public:
    static constexpr int kBatchSize = 50;
    static constexpr int kCopiesPerTemplate = 5;
    // The middle of the draw range, where the tray's cells are centred (parent frame).
    static constexpr Vec3 kTrayCentre{0.5f, 1.7f, 0.5f};

    Ref<SceneObject> numParent;

    void CreateNumbers();
    void Arrange();

    // The tray: columns × rows cells, `pitch` apart (parent units).
    void SetTray(int columns, int rows, float pitch);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float pitch() const { return pitch_; }

    // The blocks of the heap, in the order they came.
    std::vector<Number*> Blocks() const;
    // Where `block` rests in the heap (world space); none for a block outside the heap.
    std::optional<Vec3> HomeOf(const Number& block) const;
    bool InHeap(const Number& block) const;

    void OnStart() override { CreateNumbers(); }

  private:
    struct Cell {
        Ref<Number> block;
        long long age = 0; // when the block came: lower is older
    };
    struct Placed {
        Ref<Number> block;
        long long age;
        float u, v; // its cell's place across the tray, 0..1
        bool held;  // in the hand
    };

    Vec3 CellPosition(int cell) const; // local to the heap's parent
    // The free cell nearest to the tray point (u, v), 0..1 across the tray; -1 when none is free.
    int NearestFreeCell(float u, float v) const;
    void Settle(int cell, Number& block, long long age);
    void DropStale(); // forgets cells whose block has left the heap
    int FreeCells() const;
    void MakeRoom(int cells);
    std::vector<Placed> Gather() const;   // the heap's blocks, oldest first
    void Lay(std::vector<Placed> placed); // onto the tray as it is now
    Transform* HeapParent() const;

    int curCount = 0;
    int columns_ = 10;
    int rows_ = 5;
    float pitch_ = 0.46f;
    long long arrivals_ = 0;
    std::vector<Cell> cells_ = std::vector<Cell>(size_t(columns_ * rows_));
};

} // namespace nb
