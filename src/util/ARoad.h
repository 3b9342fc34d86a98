// ARoad: the road layout operations of the accessor class A (A derives from ARoad, so they read
// A::RoadCreateDatas …). A road is a list of RoadData tiles in road order, either laid from
// given direction codes or found by a random depth-first walk that never runs into itself and
// keeps sloped tiles clear of the tiles above and below them.
//
// The walk checks a three-tile look-ahead against every tile laid. RoadCheck::Indexed answers
// each check from a cell index (RoadGrid) in constant time; RoadCheck::Scan walks the whole
// list. Both give exactly the same layout for the same random draws.
//
// Depends on: util/RoadData.h, util/AList.h (Shuffle), util/M.h (RoundInt), platform/values.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/values.h"
#include "util/RoadData.h"

namespace nb {

enum class RoadCheck { Indexed, Scan };

// The laid tiles by cell: for each cell, whether it holds a tile with a down, a level or an
// up code (several tiles may share a cell when codes were laid unchecked). Cells are kept in
// blocks of 8 x 8 x 8 found through an open-addressing table. The walk asks about cells near
// the road's head, so a small cache of recent blocks, with a separate entry for each parity of
// the block coordinates (neighbouring blocks never evict each other), answers nearly all of
// them without hashing.
class RoadGrid {
  public:
    RoadGrid();
    explicit RoadGrid(const std::vector<RoadData>& datas);

    void Reserve(size_t tiles); // room for that many tiles without regrowing
    void Add(const RoadData& tile);
    // Takes back a tile that is alone in its cell, as every tile the walk lays is (the walk
    // never lays a tile on an occupied cell); the cell reads empty afterwards.
    void Remove(const RoadData& tile);

    static constexpr uint8_t kDown = 1, kLevel = 2, kUp = 4;
    uint8_t Flags(Int3 cell) const; // the kinds of the codes of the tiles in cell; 0 when empty

    // The cells above and below one cell, read without a new look-up while they share its block.
    class Column {
      public:
        uint8_t operator()(int dy) const; // Flags(cell + dy·up)

      private:
        friend class RoadGrid;
        Column(const RoadGrid& grid, Int3 cell);
        const RoadGrid& grid_;
        Int3 cell_;
        const std::array<uint8_t, 512>* block_;
        size_t index_;
    };
    Column ColumnAt(Int3 cell) const { return Column(*this, cell); }

  private:
    using Block = std::array<uint8_t, 512>;
    struct Slot {
        Int3 key;
        int block = -1; // -1: free
    };
    struct Recent {
        bool known = false;
        Int3 key;
        const Block* block = nullptr; // null: no tile ever touched the block
    };

    static Int3 BlockKey(Int3 cell) { return {cell.x >> 3, cell.y >> 3, cell.z >> 3}; }
    static size_t InBlock(Int3 cell) { return size_t((cell.x & 7) | (cell.y & 7) << 3 | (cell.z & 7) << 6); }
    const Block* BlockOf(Int3 key) const; // null when no tile ever touched the block
    const Block* BlockOfSlow(Int3 key) const;
    int FindBlock(Int3 key) const; // -1 when absent
    Block& BlockAt(Int3 key);      // creates the block
    size_t Home(Int3 key) const;
    void Rehash(size_t slotCount);

    std::vector<Slot> slots_;                    // size a power of two, at most half full
    std::vector<std::unique_ptr<Block>> blocks_; // stable addresses for the cache
    static size_t RecentSlot(Int3 key) { return size_t((key.x & 1) | (key.y & 1) << 1 | (key.z & 1) << 2); }
    mutable std::array<Recent, 8> recent_;
};

inline const RoadGrid::Block* RoadGrid::BlockOf(Int3 key) const {
    const Recent& r = recent_[RecentSlot(key)];
    if (r.known && r.key == key) return r.block;
    return BlockOfSlow(key);
}

inline uint8_t RoadGrid::Flags(Int3 cell) const {
    const Block* block = BlockOf(BlockKey(cell));
    return block ? (*block)[InBlock(cell)] : 0;
}

inline RoadGrid::Column::Column(const RoadGrid& grid, Int3 cell)
    : grid_(grid), cell_(cell), block_(grid.BlockOf(BlockKey(cell))), index_(InBlock(cell)) {}

inline uint8_t RoadGrid::Column::operator()(int dy) const {
    int y = (cell_.y & 7) + dy;
    if (y < 0 || y > 7) return grid_.Flags({cell_.x, cell_.y + dy, cell_.z});
    return block_ ? (*block_)[size_t(int(index_) + dy * 8)] : 0;
}

class ARoad {
  public:
    // The tile after prvPos: prvDir's offset turned to the heading prvPrvPos -> prvPos.
    static Int3 RoadCurPos(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos);
    // The heading from prvPos to curPos in the horizontal plane.
    static Quat RoadCurRot(Int3 prvPos, Int3 curPos);
    // datas[i].pos; (0, 0, i) for i < 0, so a road starts at the origin heading along +z.
    static Int3 RoadDatasPos(const std::vector<RoadData>& datas, int i);

    // One tile per code, unchecked; the first at the origin with the identity heading.
    static std::vector<RoadData> RoadDirs2Datas(const std::vector<RoadDir>& dirs);

    // n tiles: staF straight start tiles, a random middle, endF straight closing tiles. Fewer
    // than n when every branch of the walk is blocked.
    static std::vector<RoadData> RoadCreateDatas(int n, int staF, int endF,
                                                 RoadCheck check = RoadCheck::Indexed);

    // The random walk from prvPos: appends up to len - iLen tiles to datas, the first with code
    // curDir, and sets isDone on success; on failure datas is left as it was.
    static void RoadCreateData(RoadDir prvDir, RoadDir curDir, Int3 prvPrvPos, Int3 prvPos, int iLen, int len,
                               std::vector<RoadData>& datas, bool& isDone,
                               RoadCheck check = RoadCheck::Indexed);

    // Whether the tiles that dirs would lay after prvPos collide with datas (or with the tiles
    // indexed in grid): the same cell, or a slope passing too close above or below.
    static bool RoadIsOverlap(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos, std::span<const RoadDir> dirs,
                              const std::vector<RoadData>& datas);
    static bool RoadIsOverlap(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos, std::span<const RoadDir> dirs,
                              const RoadGrid& grid);

    // Lays one tile per code after prvPos (prvDir decides the first step); the three
    // reference arguments then describe the last tile laid: its code, the position before it
    // and its own. Left unchanged for an empty dirs.
    static void RoadAddDatas(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos, const std::vector<RoadDir>& dirs,
                             std::vector<RoadData>& datas, RoadDir& refCurDir, Int3& refPrvPos,
                             Int3& refCurPos);
};

} // namespace nb
