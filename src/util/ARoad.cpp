#include "util/ARoad.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/random.h"
#include "util/M.h"

namespace nb {

// ------------------------------------------------------------------------------------- RoadGrid
RoadGrid::RoadGrid() : slots_(64) {}

RoadGrid::RoadGrid(const std::vector<RoadData>& datas) : RoadGrid() {
    for (const RoadData& tile : datas)
        Add(tile);
}

size_t RoadGrid::Home(Int3 key) const {
    uint64_t h = (uint64_t(uint32_t(key.x)) << 32 | uint32_t(key.y)) ^
                 (uint64_t(uint32_t(key.z)) * 0x9E3779B97F4A7C15ull);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return size_t(h) & (slots_.size() - 1);
}

int RoadGrid::FindBlock(Int3 key) const {
    size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.block < 0 || s.key == key) return s.block;
    }
}

RoadGrid::Block* RoadGrid::BlockOfSlow(Int3 key) const {
    int block = FindBlock(key);
    Block* found = block < 0 ? nullptr : &BlockNumber(size_t(block));
    recent_[RecentSlot(key)] = {true, key, found};
    return found;
}

void RoadGrid::Clear() {
    for (size_t b = 0; b < blockCount_; ++b)
        BlockNumber(b).fill(0);
    blockCount_ = 0;
    std::fill(slots_.begin(), slots_.end(), Slot{});
    recent_ = {};
}

void RoadGrid::Reserve(size_t tiles) {
    // A road enters a new block every few tiles at most; blocks are never dropped.
    size_t slotCount = slots_.size();
    while (tiles / 2 > slotCount)
        slotCount *= 2;
    if (slotCount != slots_.size()) Rehash(slotCount);
}

void RoadGrid::Rehash(size_t slotCount) {
    std::vector<Slot> old(slotCount);
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.block < 0) continue;
        size_t i = Home(s.key);
        while (slots_[i].block >= 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

RoadGrid::Block& RoadGrid::BlockAt(Int3 key) {
    if (Block* known = BlockOf(key)) return *known;
    int block = FindBlock(key);
    if (block < 0) {
        if ((blockCount_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
        size_t mask = slots_.size() - 1;
        size_t i = Home(key);
        while (slots_[i].block >= 0)
            i = (i + 1) & mask;
        if (blockCount_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<Block[]>(kChunk));
        block = int(blockCount_++);
        slots_[i] = Slot{key, block};
        recent_ = {}; // a cached "no block here" may have become wrong
    }
    return BlockNumber(size_t(block));
}

// The bits a tile sets in the cells of its column, from two below it (dy = -2) to two above.
constexpr RoadGrid::ColumnBits RoadGrid::BitsOf(RoadDir dir) {
    const bool down = IsRoadDown(dir), up = IsRoadUp(dir);
    return {{uint8_t(down ? kDownTwoAbove : 0), uint8_t(kAbove | (down ? kDownAbove : 0)), kHere,
             uint8_t(kBelow | (up ? kUpBelow : 0)), uint8_t(up ? kUpTwoBelow : 0)}};
}
// Every bit whose source is the tile's own cell, whatever its code: what its removal clears.
constexpr RoadGrid::ColumnBits RoadGrid::kAllBits = {
    {kDownTwoAbove, kAbove | kDownAbove, kHere, kBelow | kUpBelow, kUpTwoBelow}};

void RoadGrid::Mark(Int3 cell, uint8_t bits) {
    if (bits) BlockAt(BlockKey(cell))[InBlock(cell)] |= bits;
}

void RoadGrid::Unmark(Int3 cell, uint8_t bits) {
    if (Block* block = BlockOf(BlockKey(cell))) (*block)[InBlock(cell)] &= uint8_t(~bits);
}

void RoadGrid::Add(const RoadData& tile) {
    const ColumnBits bits = BitsOf(tile.dir);
    const Int3 p = tile.pos;
    if ((p.y & 7) >= 2 && (p.y & 7) <= 5) { // the column lies in one block: one look-up
        Block& block = BlockAt(BlockKey(p));
        for (int dy = -2; dy <= 2; ++dy)
            block[size_t(int(InBlock(p)) + 8 * dy)] |= bits.at[dy + 2];
        return;
    }
    for (int dy = -2; dy <= 2; ++dy)
        Mark({p.x, p.y + dy, p.z}, bits.at[dy + 2]);
}

void RoadGrid::Remove(const RoadData& tile) {
    for (int dy = -2; dy <= 2; ++dy)
        Unmark({tile.pos.x, tile.pos.y + dy, tile.pos.z}, kAllBits.at[dy + 2]);
}

// ---------------------------------------------------------------------------------------- ARoad
namespace {

// Roads turn in steps of 90 degrees, so nearly every heading lies along an axis. Those are
// answered from a table of the very rotations LookRotation gives, and the offsets they turn
// are exact integer swaps; other headings take the general float path.
enum class Axis { None, PosZ, NegZ, PosX, NegX, Other };

// By the signs of the steps in x and z, without branches: the walk's turns follow no pattern.
constexpr Axis kAxisBySigns[9] = {Axis::Other, Axis::NegX,  Axis::Other, Axis::NegZ, Axis::None,
                                  Axis::PosZ,  Axis::Other, Axis::PosX,  Axis::Other};
constexpr Axis AxisOf(Int3 from, Int3 to) {
    const int dx = to.x - from.x, dz = to.z - from.z;
    return kAxisBySigns[3 * ((dx > 0) - (dx < 0) + 1) + (dz > 0) - (dz < 0) + 1];
}

// The heading from `from` to `to`, which lies along `axis`.
Quat Heading(Axis axis, Int3 from, Int3 to) {
    static const Quat axisHeadings[] = {Quat::LookRotation(Vec3::zero), Quat::LookRotation(Vec3::forward),
                                        Quat::LookRotation(Vec3::back), Quat::LookRotation(Vec3::right),
                                        Quat::LookRotation(Vec3::left)};
    if (axis != Axis::Other) return axisHeadings[int(axis)];
    return Quat::LookRotation({float(to.x - from.x), 0, float(to.z - from.z)});
}
Quat Heading(Int3 from, Int3 to) { return Heading(AxisOf(from, to), from, to); }

constexpr Int3 Turned(Int3 o, Axis axis) {
    switch (axis) {
    case Axis::NegZ:
        return {-o.x, o.y, -o.z};
    case Axis::PosX:
        return {o.z, o.y, -o.x};
    case Axis::NegX:
        return {-o.z, o.y, o.x};
    default:
        return o;
    }
}

// Every code's offset turned to each axis heading: the exact integers the float rotation
// rounds to (a test holds the two against each other).
constexpr std::array<std::array<Int3, 9>, 5> kTurnedOffsets = [] {
    std::array<std::array<Int3, 9>, 5> table;
    for (int a = 0; a < 5; ++a) {
        for (int d = 0; d < 9; ++d)
            table[size_t(a)][size_t(d)] = Turned(RoadDirOffset(RoadDir(d)), Axis(a));
    }
    return table;
}();

// The heading each code leaves with after arriving along each axis heading.
constexpr std::array<std::array<Axis, 9>, 5> kTurnedAxes = [] {
    std::array<std::array<Axis, 9>, 5> table;
    for (size_t a = 0; a < 5; ++a) {
        for (size_t d = 0; d < 9; ++d)
            table[a][d] = AxisOf({}, kTurnedOffsets[a][d]);
    }
    return table;
}();

Int3 NextCellOffAxis(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos) {
    Vec3 p = Vec3(prvPos) + Heading(prvPrvPos, prvPos) * Vec3(RoadDirOffset(prvDir));
    return {M::RoundInt(p.x), M::RoundInt(p.y), M::RoundInt(p.z)};
}

// A tile's cell and the heading the road arrived there with, so that the next step needs no
// look at the cell before it while the heading lies along an axis.
struct Head {
    Int3 pos;
    Axis axis;
};
inline Head Next(RoadDir dir, Int3 prvPrvPos, Head prv) {
    if (prv.axis == Axis::Other) {
        Int3 pos = NextCellOffAxis(dir, prvPrvPos, prv.pos);
        return {pos, AxisOf(prv.pos, pos)};
    }
    return {prv.pos + kTurnedOffsets[size_t(prv.axis)][size_t(dir)],
            kTurnedAxes[size_t(prv.axis)][size_t(dir)]};
}

inline Int3 NextCell(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos) {
    return Next(prvDir, prvPrvPos, {prvPos, AxisOf(prvPrvPos, prvPos)}).pos;
}

// Room for the look-ahead cells without a heap allocation in the common short case.
class LookAheadCells {
  public:
    explicit LookAheadCells(size_t n) {
        if (n > fixed_.size()) heap_.resize(n);
    }
    Int3* data() { return heap_.empty() ? fixed_.data() : heap_.data(); }

  private:
    std::array<Int3, 8> fixed_;
    std::vector<Int3> heap_;
};

// The look-ahead cells: q[0] after prvPos by prvDir, then one more per code; q[i] carries dirs[i].
void LookAhead(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos, const RoadDir* dirs, size_t n, Int3* q) {
    Int3 before = prvPrvPos;
    Head last{prvPos, AxisOf(prvPrvPos, prvPos)};
    RoadDir code = prvDir;
    for (size_t i = 0; i < n; ++i) {
        const Head next = Next(code, before, last);
        q[i] = next.pos;
        before = last.pos;
        last = next;
        code = dirs[i];
    }
}

// The collision rule of one look-ahead cell q carrying code against one laid tile.
bool Collides(const RoadData& t, Int3 q, RoadDir code) {
    const Int3 up{0, 1, 0};
    if (t.pos == q) return true;
    if (IsRoadUp(code)) return t.pos == q + up || (t.pos == q + up * 2 && IsRoadDown(t.dir));
    if (IsRoadLevel(code))
        return (t.pos == q + up && IsRoadDown(t.dir)) || (t.pos == q - up && IsRoadUp(t.dir));
    return t.pos == q - up || (t.pos == q - up * 2 && IsRoadUp(t.dir));
}

// Whether any look-ahead cell q[i] carrying dirs[i] collides with a laid tile.
bool AnyCollides(const Int3* q, const RoadDir* dirs, size_t n, const std::vector<RoadData>& datas) {
    for (const RoadData& t : datas) {
        for (size_t i = 0; i < n; ++i) {
            if (Collides(t, q[i], dirs[i])) return true;
        }
    }
    return false;
}

bool AnyCollides(const Int3* q, const RoadDir* dirs, size_t n, const RoadGrid& grid) {
    for (size_t i = 0; i < n; ++i) {
        if (grid.Collides(q[i], dirs[i])) return true;
    }
    return false;
}

// The nine codes in value order, shuffled exactly as A.Shuffle shuffles a list of them (the same
// draws and swaps: position i with a position drawn over the whole list, i = 0 .. 8), but packed
// four bits a code so that the swaps stay in a register.
uint64_t ShuffledCodes() {
    uint64_t codes = 0x876543210;
    Random::Run draws;
    for (unsigned i = 0; i < 9; ++i) {
        const unsigned j = draws.Below(9);
        const uint64_t differ = ((codes >> (4 * i)) ^ (codes >> (4 * j))) & 15;
        codes ^= differ << (4 * i) | differ << (4 * j);
    }
    return codes;
}

// The search's working memory, kept per thread from one road to the next: a long road's grid
// and stack run to a few hundred kilobytes, which the allocator may otherwise hand back to the
// system after each road and fault back in page by page on the next.
struct SearchSpace {
    RoadGrid grid;
    std::vector<uint64_t> stack;
};

// The depth-first walk with an explicit stack, so that long roads cannot exhaust the call
// stack; it visits, draws and backtracks in the same order as the recursive formulation.
// Frame k of the stack belongs to the k-th tile the walk laid, which holds its code and cell;
// the frame itself is one word: the order to try the nine codes in (four bits each, the first
// lowest), how many were tried, and the heading the tile was reached with.
class RoadSearch {
    using enum RoadDir;

  public:
    RoadSearch(int len, std::vector<RoadData>& datas, RoadCheck check, SearchSpace& space)
        : len_(len), datas_(datas), check_(check), grid_(space.grid), stack_(space.stack) {
        // Room for the whole road up front, within reason for a length given by the caller.
        size_t most = datas_.size() + size_t(std::clamp(len, 0, 1 << 16));
        datas_.reserve(most);
        stack_.clear();
        stack_.reserve(most);
        grid_.Clear();
        if (check_ == RoadCheck::Indexed) {
            grid_.Reserve(most);
            for (const RoadData& tile : datas_)
                grid_.Add(tile);
        }
    }

    bool Run(RoadDir prvDir, RoadDir curDir, Int3 prvPrvPos, Int3 prvPos, int iLen) {
        first_ = datas_.size();
        firstPrvPos_ = prvPos;
        firstLen_ = iLen;
        Step step = Try(prvDir, curDir, prvPrvPos, {prvPos, AxisOf(prvPrvPos, prvPos)}, iLen);
        if (step != Step::Placed) return step == Step::Done;
        while (!stack_.empty()) {
            const size_t k = stack_.size() - 1;
            uint64_t& top = stack_.back();
            const unsigned tried = unsigned(top >> kTriedShift) & 15;
            if (tried == 9) { // every code failed from here: take the tile back
                Pop();
                continue;
            }
            top += uint64_t(1) << kTriedShift;
            const RoadDir code = RoadDir((top >> (4 * tried)) & 15);
            const RoadData& tile = datas_[first_ + k];
            const Int3 prvPos = k == 0 ? firstPrvPos_ : datas_[first_ + k - 1].pos;
            const Head cur{tile.pos, Axis((top >> kAxisShift) & 7)};
            if (Try(tile.dir, code, prvPos, cur, firstLen_ + int(k) + 1) == Step::Done) return true;
        }
        return false;
    }

  private:
    enum class Step { Done, Blocked, Placed };
    static constexpr int kTriedShift = 36, kAxisShift = 40;

    // The tile, the tile its code leads to and one more straight ahead must all fit.
    Step Try(RoadDir prvDir, RoadDir curDir, Int3 prvPrvPos, Head prv, int iLen) {
        if (iLen >= len_) return Step::Done;
        const Head q0 = Next(prvDir, prvPrvPos, prv);
        if (check_ == RoadCheck::Indexed) {
            // Cell by cell, so that a blocked first cell costs no more look-ahead.
            if (grid_.Collides(q0.pos, curDir)) return Step::Blocked;
            const Head q1 = Next(curDir, prv.pos, q0);
            if (grid_.Collides(q1.pos, F) || grid_.Collides(Next(F, q0.pos, q1).pos, F)) return Step::Blocked;
        } else {
            const Head q1 = Next(curDir, prv.pos, q0);
            const std::array<Int3, 3> q{q0.pos, q1.pos, Next(F, q0.pos, q1).pos};
            const std::array<RoadDir, 3> ahead{curDir, F, F};
            if (AnyCollides(q.data(), ahead.data(), ahead.size(), datas_)) return Step::Blocked;
        }
        datas_.emplace_back(curDir, q0.pos, Heading(q0.axis, prv.pos, q0.pos));
        if (check_ == RoadCheck::Indexed) grid_.Add(datas_.back());
        stack_.push_back(ShuffledCodes() | uint64_t(q0.axis) << kAxisShift);
        return Step::Placed;
    }

    void Pop() {
        if (check_ == RoadCheck::Indexed) grid_.Remove(datas_.back());
        datas_.pop_back();
        stack_.pop_back();
    }

    int len_;
    std::vector<RoadData>& datas_;
    RoadCheck check_;
    RoadGrid& grid_;
    std::vector<uint64_t>& stack_;
    size_t first_ = 0; // where the walk's tiles begin in datas_
    Int3 firstPrvPos_; // the cell before the first of them
    int firstLen_ = 0; // the length reached before the first of them
};

} // namespace

Int3 ARoad::RoadCurPos(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos) {
    return NextCell(prvDir, prvPrvPos, prvPos);
}

Quat ARoad::RoadCurRot(Int3 prvPos, Int3 curPos) { return Heading(prvPos, curPos); }

Int3 ARoad::RoadDatasPos(const std::vector<RoadData>& datas, int i) {
    if (i < 0) return {0, 0, i};
    return datas.at(size_t(i)).pos;
}

std::vector<RoadData> ARoad::RoadDirs2Datas(const std::vector<RoadDir>& dirs) {
    std::vector<RoadData> datas;
    datas.reserve(dirs.size());
    RoadDir lastDir = RoadDir::F;
    Int3 prvPos, curPos;
    RoadAddDatas(RoadDir::F, {0, 0, -2}, {0, 0, -1}, dirs, datas, lastDir, prvPos, curPos);
    return datas;
}

std::vector<RoadData> ARoad::RoadCreateDatas(int n, int staF, int endF, RoadCheck check) {
    std::vector<RoadData> datas;
    for (int i = 0; i < staF; ++i) {
        Int3 prv = RoadDatasPos(datas, i - 1);
        Int3 pos = RoadCurPos(RoadDir::F, RoadDatasPos(datas, i - 2), prv);
        datas.emplace_back(RoadDir::F, pos, RoadCurRot(prv, pos));
    }
    bool isDone = false;
    int count = int(datas.size());
    RoadCreateData(RoadDir::F, RoadDir::F, RoadDatasPos(datas, count - 2), RoadDatasPos(datas, count - 1), 0,
                   n - staF - endF, datas, isDone, check);
    for (int i = 0; i < endF; ++i) {
        // With fewer than two tiles laid, the virtual tiles before the start stand in.
        int last = int(datas.size()) - 1;
        RoadDir lastDir = last >= 0 ? datas[size_t(last)].dir : RoadDir::F;
        Int3 prv = RoadDatasPos(datas, last);
        Int3 pos = RoadCurPos(lastDir, RoadDatasPos(datas, last - 1), prv);
        datas.emplace_back(RoadDir::F, pos, RoadCurRot(prv, pos));
    }
    return datas;
}

void ARoad::RoadCreateData(RoadDir prvDir, RoadDir curDir, Int3 prvPrvPos, Int3 prvPos, int iLen, int len,
                           std::vector<RoadData>& datas, bool& isDone, RoadCheck check) {
    if (isDone) return;
    thread_local SearchSpace space;
    RoadSearch search(len, datas, check, space);
    isDone = search.Run(prvDir, curDir, prvPrvPos, prvPos, iLen);
}

bool ARoad::RoadIsOverlap(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos, std::span<const RoadDir> dirs,
                          const std::vector<RoadData>& datas) {
    LookAheadCells q(dirs.size());
    LookAhead(prvDir, prvPrvPos, prvPos, dirs.data(), dirs.size(), q.data());
    return AnyCollides(q.data(), dirs.data(), dirs.size(), datas);
}

bool ARoad::RoadIsOverlap(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos, std::span<const RoadDir> dirs,
                          const RoadGrid& grid) {
    LookAheadCells q(dirs.size());
    LookAhead(prvDir, prvPrvPos, prvPos, dirs.data(), dirs.size(), q.data());
    return AnyCollides(q.data(), dirs.data(), dirs.size(), grid);
}

void ARoad::RoadAddDatas(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos, const std::vector<RoadDir>& dirs,
                         std::vector<RoadData>& datas, RoadDir& refCurDir, Int3& refPrvPos, Int3& refCurPos) {
    Int3 before = prvPrvPos, last = prvPos;
    RoadDir code = prvDir;
    for (RoadDir d : dirs) {
        Int3 pos = RoadCurPos(code, before, last);
        datas.emplace_back(d, pos, RoadCurRot(last, pos));
        refCurDir = d;
        refPrvPos = last;
        refCurPos = pos;
        before = last;
        last = pos;
        code = d;
    }
}

} // namespace nb
