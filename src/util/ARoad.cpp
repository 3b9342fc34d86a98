#include "util/ARoad.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "util/AList.h"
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

const RoadGrid::Block* RoadGrid::BlockOfSlow(Int3 key) const {
    int block = FindBlock(key);
    const Block* found = block < 0 ? nullptr : blocks_[size_t(block)].get();
    recent_[RecentSlot(key)] = {true, key, found};
    return found;
}

void RoadGrid::Reserve(size_t tiles) {
    // A road enters a new block every few tiles at most; blocks are never dropped.
    size_t slotCount = slots_.size();
    while (tiles / 2 > slotCount)
        slotCount *= 2;
    if (slotCount != slots_.size()) Rehash(slotCount);
    blocks_.reserve(tiles / 4);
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
    int block = FindBlock(key);
    if (block < 0) {
        if ((blocks_.size() + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
        size_t mask = slots_.size() - 1;
        size_t i = Home(key);
        while (slots_[i].block >= 0)
            i = (i + 1) & mask;
        block = int(blocks_.size());
        blocks_.push_back(std::make_unique<Block>());
        slots_[i] = Slot{key, block};
        recent_ = {}; // a cached "no block here" may have become wrong
    }
    return *blocks_[size_t(block)];
}

void RoadGrid::Add(const RoadData& tile) {
    uint8_t kind = IsRoadDown(tile.dir) ? kDown : IsRoadUp(tile.dir) ? kUp : kLevel;
    BlockAt(BlockKey(tile.pos))[InBlock(tile.pos)] |= kind;
}

void RoadGrid::Remove(const RoadData& tile) {
    int block = FindBlock(BlockKey(tile.pos));
    if (block >= 0) (*blocks_[size_t(block)])[InBlock(tile.pos)] = 0;
}

// ---------------------------------------------------------------------------------------- ARoad
namespace {

// Roads turn in steps of 90 degrees, so nearly every heading lies along an axis. Those are
// answered from a table of the very rotations LookRotation gives, and the offsets they turn
// are exact integer swaps; other headings take the general float path.
enum class Axis { None, PosZ, NegZ, PosX, NegX, Other };

Axis AxisOf(Int3 from, Int3 to) {
    int dx = to.x - from.x, dz = to.z - from.z;
    if (dx == 0) return dz > 0 ? Axis::PosZ : dz < 0 ? Axis::NegZ : Axis::None;
    if (dz == 0) return dx > 0 ? Axis::PosX : Axis::NegX;
    return Axis::Other;
}

Quat Heading(Int3 from, Int3 to) {
    static const Quat axisHeadings[] = {Quat::LookRotation(Vec3::zero), Quat::LookRotation(Vec3::forward),
                                        Quat::LookRotation(Vec3::back), Quat::LookRotation(Vec3::right),
                                        Quat::LookRotation(Vec3::left)};
    Axis axis = AxisOf(from, to);
    if (axis != Axis::Other) return axisHeadings[int(axis)];
    return Quat::LookRotation({float(to.x - from.x), 0, float(to.z - from.z)});
}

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

Int3 NextCellOffAxis(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos) {
    Vec3 p = Vec3(prvPos) + Heading(prvPrvPos, prvPos) * Vec3(RoadDirOffset(prvDir));
    return {M::RoundInt(p.x), M::RoundInt(p.y), M::RoundInt(p.z)};
}

inline Int3 NextCell(RoadDir prvDir, Int3 prvPrvPos, Int3 prvPos) {
    Axis axis = AxisOf(prvPrvPos, prvPos);
    if (axis == Axis::Other) return NextCellOffAxis(prvDir, prvPrvPos, prvPos);
    return prvPos + kTurnedOffsets[size_t(axis)][size_t(prvDir)];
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
    Int3 before = prvPrvPos, last = prvPos;
    RoadDir code = prvDir;
    for (size_t i = 0; i < n; ++i) {
        q[i] = NextCell(code, before, last);
        before = last;
        last = q[i];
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

// The same rule asked of the cell index.
bool Collides(const RoadGrid& grid, Int3 q, RoadDir code) {
    constexpr uint8_t kDown = RoadGrid::kDown, kUp = RoadGrid::kUp;
    RoadGrid::Column at = grid.ColumnAt(q);
    if (at(0)) return true;
    if (IsRoadUp(code)) return at(1) || (at(2) & kDown);
    if (IsRoadLevel(code)) return (at(1) & kDown) || (at(-1) & kUp);
    return at(-1) || (at(-2) & kUp);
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
        if (Collides(grid, q[i], dirs[i])) return true;
    }
    return false;
}

// The depth-first walk with an explicit stack, so that long roads cannot exhaust the call
// stack; it visits, draws and backtracks in the same order as the recursive formulation.
class RoadSearch {
    using enum RoadDir;

  public:
    RoadSearch(int len, std::vector<RoadData>& datas, RoadCheck check)
        : len_(len), datas_(datas), check_(check) {
        // Room for the whole road up front, within reason for a length given by the caller.
        size_t most = datas_.size() + size_t(std::clamp(len, 0, 1 << 16));
        datas_.reserve(most);
        stack_.reserve(most);
        if (check_ == RoadCheck::Indexed) {
            grid_.Reserve(most);
            for (const RoadData& tile : datas_)
                grid_.Add(tile);
        }
    }

    bool Run(RoadDir prvDir, RoadDir curDir, Int3 prvPrvPos, Int3 prvPos, int iLen) {
        Step step = Try(prvDir, curDir, prvPrvPos, prvPos, iLen);
        if (step != Step::Placed) return step == Step::Done;
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next == top.codes.size()) { // every code failed from here: take the tile back
                Pop();
                continue;
            }
            RoadDir code = top.codes[top.next++];
            RoadDir dir = top.dir;
            Int3 prv = top.prvPos, cur = top.curPos;
            int depth = top.iLen + 1;
            if (Try(dir, code, prv, cur, depth) == Step::Done) return true;
        }
        return false;
    }

  private:
    enum class Step { Done, Blocked, Placed };
    struct Frame {
        RoadDir dir;
        Int3 prvPos, curPos;
        int iLen;
        std::array<RoadDir, 9> codes;
        uint8_t next = 0;
    };

    Step Try(RoadDir prvDir, RoadDir curDir, Int3 prvPrvPos, Int3 prvPos, int iLen) {
        if (iLen >= len_) return Step::Done;
        // The tile, the tile its code leads to and one more straight ahead must all fit.
        const std::array<RoadDir, 3> ahead{curDir, F, F};
        std::array<Int3, 3> q;
        LookAhead(prvDir, prvPrvPos, prvPos, ahead.data(), ahead.size(), q.data());
        bool blocked = check_ == RoadCheck::Indexed
                           ? AnyCollides(q.data(), ahead.data(), ahead.size(), grid_)
                           : AnyCollides(q.data(), ahead.data(), ahead.size(), datas_);
        if (blocked) return Step::Blocked;
        Int3 curPos = q[0];
        datas_.emplace_back(curDir, curPos, ARoad::RoadCurRot(prvPos, curPos));
        if (check_ == RoadCheck::Indexed) grid_.Add(datas_.back());
        Frame frame{curDir, prvPos, curPos, iLen, {LD, FD, RD, L, F, R, LU, FU, RU}, 0};
        AList::Shuffle(frame.codes);
        stack_.push_back(frame);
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
    RoadGrid grid_;
    std::vector<Frame> stack_;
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
    RoadSearch search(len, datas, check);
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
