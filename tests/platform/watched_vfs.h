// A SQLite file layer over the default one that tells a test about every change to a file (a
// write, a truncation, a deletion) and every disk sync, on the thread that does it, before doing
// it. While a WatchedVfs lives it is the default, so every connection opened meanwhile (a store's
// own included) goes through it.
//
//   WatchedVfs vfs({.onChange = [&](WatchedVfs::File f) { if (++changes == 7) raise(SIGKILL); }});
//   WatchedVfs vfs({.onSync = [&](WatchedVfs::File f) { if (f == WatchedVfs::File::Database) ... }});
//   WatchedVfs vfs({.full = [&](WatchedVfs::File f) { return diskFull && f == WatchedVfs::File::Log; }});
//                   a write for which `full` says true fails as on a full disk (SQLITE_FULL)
//
// One at a time per process.
#pragma once

#include <sqlite3.h>

#include <functional>

namespace nb::test {

// SQLite calls plain function pointers, which cannot capture an object, so the callbacks find the
// living instance through the static `active_`. Connections opened through it must be closed
// before it is destroyed: they still refer to `vfs_`, and their writes, truncations and syncs read
// `active_`.
class WatchedVfs {
  public:
    enum class File { Database, Log, Other };
    struct Hooks {
        // An empty hook is skipped. Hooks run inside SQLite's file calls, on whichever thread made
        // them, so state shared between threads needs its own protection.
        std::function<void(File)> onChange = {};
        std::function<void(File)> onSync = {};
        std::function<bool(File)> full = {};
    };

    explicit WatchedVfs(Hooks hooks) : hooks_(std::move(hooks)) {
        // Looked up before registering: afterwards the default would be this layer itself, and
        // forwarding would never end.
        real_ = sqlite3_vfs_find(nullptr);
        active_ = this;
        // Version 2 is what makes SQLite look at xCurrentTimeInt64; the system-call members of
        // version 3 stay unset.
        vfs_.iVersion = 2;
        // SQLite allocates this many bytes for each file it opens: room for our record plus
        // whatever the real layer needs after it.
        vfs_.szOsFile = static_cast<int>(sizeof(Opened)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "nb-watched";
        vfs_.xOpen = &Open;
        // A deletion comes with a name and no open file, so there is no recorded kind: even a
        // deleted log is told as Other.
        vfs_.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            if (active_->hooks_.onChange) active_->hooks_.onChange(File::Other);
            return Real()->xDelete(Real(), name, syncDir);
        };
        vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return Real()->xAccess(Real(), name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return Real()->xFullPathname(Real(), name, size, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); };
        vfs_.xDlError = [](sqlite3_vfs*, int size, char* out) { Real()->xDlError(Real(), size, out); };
        vfs_.xDlSym = [](sqlite3_vfs*, void* handle, const char* name) {
            return Real()->xDlSym(Real(), handle, name);
        };
        vfs_.xDlClose = [](sqlite3_vfs*, void* handle) { Real()->xDlClose(Real(), handle); };
        vfs_.xRandomness = [](sqlite3_vfs*, int size, char* out) {
            return Real()->xRandomness(Real(), size, out);
        };
        vfs_.xSleep = [](sqlite3_vfs*, int micros) { return Real()->xSleep(Real(), micros); };
        vfs_.xCurrentTime = [](sqlite3_vfs*, double* now) { return Real()->xCurrentTime(Real(), now); };
        vfs_.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
            return Real()->xGetLastError(Real(), size, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
            return Real()->xCurrentTimeInt64(Real(), now);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Unregistering alone would not say which layer becomes the default, so the real one is
    // registered again as such. `active_` is cleared last because the callbacks depend on it.
    ~WatchedVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        active_ = nullptr;
    }
    // SQLite holds the address of `vfs_`, and `active_` that of the whole object, so it must stay
    // where it was built.
    WatchedVfs(const WatchedVfs&) = delete;
    WatchedVfs& operator=(const WatchedVfs&) = delete;

  private:
    // Our file record, with the real layer's record right behind it.
    struct Opened {
        // Must stay the first member: SQLite passes a pointer to it, and the callbacks cast that
        // back to Opened.
        sqlite3_file base;
        File kind;
        // One whole Opened further on is the first byte past our record, which matches the size
        // sum given in szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    inline static WatchedVfs* active_ = nullptr;

    static sqlite3_vfs* Real() { return active_->real_; }
    static sqlite3_file* Of(sqlite3_file* file) { return reinterpret_cast<Opened*>(file)->real(); }

    // Sets up our record, then lets the real layer open its own behind it. Rollback journals and
    // temporary files count as Other, since only the main database and the write-ahead log have
    // flags tested here.
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* opened = reinterpret_cast<Opened*>(file);
        opened->base.pMethods = nullptr;
        opened->kind = (flags & SQLITE_OPEN_MAIN_DB) ? File::Database
                       : (flags & SQLITE_OPEN_WAL)   ? File::Log
                                                     : File::Other;
        const int rc = Real()->xOpen(Real(), name, opened->real(), flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. Following the
        // real record here means it gets its close exactly when it expects one.
        if (opened->real()->pMethods) opened->base.pMethods = &kMethods;
        return rc;
    }

    static void Tell(const std::function<void(File)>& hook, sqlite3_file* file) {
        if (hook) hook(reinterpret_cast<Opened*>(file)->kind);
    }
    static void TellChange(sqlite3_file* file) { Tell(active_->hooks_.onChange, file); }
    static void TellSync(sqlite3_file* file) { Tell(active_->hooks_.onSync, file); }
    static bool Full(sqlite3_file* file) {
        return active_->hooks_.full && active_->hooks_.full(reinterpret_cast<Opened*>(file)->kind);
    }

    // Filled by position, so the order must be that of sqlite3_io_methods. Version 3 announces the
    // shared-memory and memory-mapping calls as well; they are forwarded unchecked, so the real
    // layer has to provide them.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Of(f)->pMethods->xClose(Of(f)); },
        [](sqlite3_file* f, void* out, int size, sqlite3_int64 at) {
            return Of(f)->pMethods->xRead(Of(f), out, size, at);
        },
        [](sqlite3_file* f, const void* in, int size, sqlite3_int64 at) {
            // Told before the disk-full question, so a write that is then refused still counts as
            // a change. The refused write never reaches the real file.
            TellChange(f);
            if (Full(f)) return SQLITE_FULL;
            return Of(f)->pMethods->xWrite(Of(f), in, size, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            TellChange(f);
            return Of(f)->pMethods->xTruncate(Of(f), size);
        },
        [](sqlite3_file* f, int flags) {
            // A hook that kills the process here leaves this sync undone, with the earlier writes
            // already handed to the real layer.
            TellSync(f);
            return Of(f)->pMethods->xSync(Of(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) { return Of(f)->pMethods->xFileSize(Of(f), size); },
        [](sqlite3_file* f, int level) { return Of(f)->pMethods->xLock(Of(f), level); },
        [](sqlite3_file* f, int level) { return Of(f)->pMethods->xUnlock(Of(f), level); },
        [](sqlite3_file* f, int* out) { return Of(f)->pMethods->xCheckReservedLock(Of(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Of(f)->pMethods->xFileControl(Of(f), op, arg); },
        [](sqlite3_file* f) { return Of(f)->pMethods->xSectorSize(Of(f)); },
        [](sqlite3_file* f) { return Of(f)->pMethods->xDeviceCharacteristics(Of(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            // No hook hears of shared-memory calls, so a test that counts changes does not count
            // these.
            return Of(f)->pMethods->xShmMap(Of(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int count, int flags) {
            return Of(f)->pMethods->xShmLock(Of(f), offset, count, flags);
        },
        [](sqlite3_file* f) { Of(f)->pMethods->xShmBarrier(Of(f)); },
        [](sqlite3_file* f, int deleteFlag) { return Of(f)->pMethods->xShmUnmap(Of(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 at, int size, void** out) {
            return Of(f)->pMethods->xFetch(Of(f), at, size, out);
        },
        [](sqlite3_file* f, sqlite3_int64 at, void* page) {
            return Of(f)->pMethods->xUnfetch(Of(f), at, page);
        },
    };

    Hooks hooks_;
    // Belongs to SQLite and is only borrowed.
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

} // namespace nb::test
