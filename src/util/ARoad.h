// ARoad: the road layout operations of the accessor class A (A derives from ARoad, so they read
// A::RoadCreateDatas …). A road is a list of RoadData tiles in road order, either laid from
// given direction codes or found by a random depth-first walk that never runs into itself and
// keeps sloped tiles clear of the tiles above and below them.
//
// The walk checks a three-tile look-ahead against every tile laid. RoadCheck::Indexed answers
// each check from a cell index (RoadGrid) with one read per cell; RoadCheck::Scan walks the
// whole list. Both give exactly the same layout for the same random draws. The walk keeps its
// grid and stack per thread between calls (about 0.2 MB for a road of 2,000 tiles, growing with
// the longest road laid), so that a repeated call neither allocates nor faults its pages in.
//
// Depends on: util/RoadData.h, util/M.h (RoundInt), platform/random.h, platform/values.h.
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

// The laid tiles by cell, kept for the walk's collision rule. Each cell holds one bit for each
// part of the rule that a single other cell decides: a tile in the cell itself; a tile one above
// it (of any code, of a down code); a down tile two above; a tile one below (of any code, of an
// up code); an up tile two below. Collides then reads one byte per look-ahead cell. A tile's
// bits are set in the five cells of its column, from two below to two above it. Cells are kept
// in blocks of 8 x 8 x 8 found through an open-addressing table; the walk asks about cells near
// the road's head, so a small cache of recent blocks, with a separate entry for each parity of
// the block coordinates (neighbouring blocks never evict each other), answers nearly all of
// them without hashing.
class RoadGrid {
  public:
    RoadGrid();
    explicit RoadGrid(const std::vector<RoadData>& datas);

    void Reserve(size_t tiles); // room for that many tiles without regrowing
    void Clear();               // no tiles; the memory stays for the next road
    void Add(const RoadData& tile);
    // Takes back a tile that is alone in its cell, as every tile the walk lays is (the walk
    // never lays a tile on an occupied cell): each bit it set has its cell as the only source.
    void Remove(const RoadData& tile);

    // Whether a tile with code `code` on `cell` would collide with a laid tile.
    bool Collides(Int3 cell, RoadDir code) const;

  private:
    // The bits of a cell, and which of them a tile of each code collides with.
    enum : uint8_t {
        kHere = 1,
        kAbove = 2,        // a tile one above
        kDownAbove = 4,    // a down tile one above
        kDownTwoAbove = 8, // a down tile two above
        kBelow = 16,       // a tile one below
        kUpBelow = 32,     // an up tile one below
        kUpTwoBelow = 64,  // an up tile two below
    };
    static constexpr uint8_t kUpCollides = kHere | kAbove | kDownTwoAbove;
    static constexpr uint8_t kLevelCollides = kHere | kDownAbove | kUpBelow;
    static constexpr uint8_t kDownCollides = kHere | kBelow | kUpTwoBelow;
    static constexpr uint8_t kCollidesFor[9] = {kDownCollides,  kDownCollides,  kDownCollides,
                                                kLevelCollides, kLevelCollides, kLevelCollides,
                                                kUpCollides,    kUpCollides,    kUpCollides};
    struct ColumnBits {
        uint8_t at[5]; // from two below the tile to two above it
    };
    static constexpr ColumnBits BitsOf(RoadDir dir);
    static const ColumnBits kAllBits;

    using Block = std::array<uint8_t, 512>;
    struct Slot {
        Int3 key;
        int block = -1; // -1: free
    };
    struct Recent {
        bool known = false;
        Int3 key;
        Block* block = nullptr; // null: no tile ever touched the block
    };

    static Int3 BlockKey(Int3 cell) { return {cell.x >> 3, cell.y >> 3, cell.z >> 3}; }
    static size_t InBlock(Int3 cell) { return size_t((cell.x & 7) | (cell.y & 7) << 3 | (cell.z & 7) << 6); }
    static size_t RecentSlot(Int3 key) { return size_t((key.x & 1) | (key.y & 1) << 1 | (key.z & 1) << 2); }
    Block* BlockOf(Int3 key) const; // null when no tile ever touched the block
    Block* BlockOfSlow(Int3 key) const;
    int FindBlock(Int3 key) const; // -1 when absent
    Block& BlockAt(Int3 key);      // creates the block
    size_t Home(Int3 key) const;
    void Rehash(size_t slotCount);
    void Mark(Int3 cell, uint8_t bits);   // sets bits in cell, creating its block
    void Unmark(Int3 cell, uint8_t bits); // clears bits in cell, when its block exists

    std::vector<Slot> slots_; // size a power of two, at most half full
    // The blocks in chunks of kChunk, side by side in memory and at stable addresses for the cache.
    static constexpr size_t kChunk = 64;
    Block& BlockNumber(size_t block) const { return chunks_[block / kChunk][block % kChunk]; }
    std::vector<std::unique_ptr<Block[]>> chunks_; // zero past the blocks in use
    size_t blockCount_ = 0;
    mutable std::array<Recent, 8> recent_;
};

inline RoadGrid::Block* RoadGrid::BlockOf(Int3 key) const {
    const Recent& r = recent_[RecentSlot(key)];
    if (r.known && r.key == key) return r.block;
    return BlockOfSlow(key);
}

inline bool RoadGrid::Collides(Int3 cell, RoadDir code) const {
    const Block* block = BlockOf(BlockKey(cell));
    return block && ((*block)[InBlock(cell)] & kCollidesFor[size_t(code)]);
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
