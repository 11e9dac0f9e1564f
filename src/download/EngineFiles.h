// File steps of the engine manager: bounded reads, new files only (never through a link, never
// over an existing file), the SHA-256 of a file and the one program taken out of a zip archive.
// No Qt; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// The whole file when it is a regular file of at most maxBytes; false otherwise.
bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& text);
// Creates the file (it must not exist) and writes all of it; on failure nothing is left behind.
// `durable`: on disk before it returns (a scratch file that is thrown away need not be).
bool WriteNewFile(const std::string& path, const std::string& data, unsigned mode, std::string& error,
                  bool durable = true);
// Copies a regular file of at most maxBytes into a new file (not synced: see SyncToDisk).
bool CopyFileExclusive(const std::string& from, const std::string& to, uint64_t maxBytes, std::string& error);
// Lower-case hex of the file's SHA-256; "" when it cannot be read.
std::string FileSha256(const std::string& path);
// What an engine folder's link (`current`, `previous`) names when that is a plain name, a version
// folder of our own; "" otherwise.
std::string EngineLinkTarget(const std::string& link);
// Points folder/name at `target` by renaming a fresh link over it: the old pointer or the new one,
// never none.
bool SwitchLink(const std::string& folder, const std::string& name, const std::string& target, std::string& error);

// One update at a time across processes: an advisory lock on a file of the engine folder,
// released when the descriptor closes (also when the process dies).
class TLockFile {
  public:
    TLockFile() = default;
    ~TLockFile();
    TLockFile(const TLockFile&) = delete;
    TLockFile& operator=(const TLockFile&) = delete;
    bool Take(const std::string& path, std::string& error);

  private:
    int FFd = -1;
};

// Writes the files' (and folders') data and entries to disk, all started before any is waited
// for, so that one journal commit can carry them; false when one fails.
bool SyncToDisk(const std::vector<std::string>& paths);

// The SHA-256 of a file another thread is writing, taken while the bytes arrive, so that no second
// read follows a download: the writer reports each write, the reader hashes the part written in
// one run from the start and has the kernel begin writing it to disk (the fsync before the file is
// put in place then has little left to do). Writes out of that order (a restart, a resume) make
// Finish read the whole file instead; so does a file that is not the one hashed.
class TGrowingFileSha256 {
  public:
    // writeBack false: a scratch file (removed after use), whose bytes need not go to the disk.
    explicit TGrowingFileSha256(std::string path, bool writeBack = true);
    ~TGrowingFileSha256();
    TGrowingFileSha256(const TGrowingFileSha256&) = delete;
    TGrowingFileSha256& operator=(const TGrowingFileSha256&) = delete;
    // The writer's thread: `length` bytes went to `offset`.
    void Written(uint64_t offset, uint64_t length);
    // The reader's thread: hashes some of what is written so far (a bounded amount per call).
    void Advance();
    // The reader's thread, once the writer is done: lower-case hex of the whole file; "" when
    // it cannot be read.
    std::string Finish();

  private:
    struct TState;
    std::unique_ptr<TState> F;
};
// The archive's one regular file whose name (its last path part) is `name`, written to `to` (a
// new file, mode 0600, not synced) when it holds at most maxBytes. No path of the archive is used as a path;
// every other member is skipped. False with a one-line reason when there is not exactly one, or
// when the unpacking library (opened for the call only) cannot be loaded.
inline constexpr const char* ZipLibraryFile = "libzip.so.4";
bool ExtractZipMember(const std::string& zip, const std::string& name, const std::string& to, uint64_t maxBytes,
                      std::string& error, const char* library = ZipLibraryFile);

} // namespace mw
