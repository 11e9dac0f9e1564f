#include "download/EngineFiles.h"

#include <dlfcn.h>
#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mw {

namespace {

class TFd {
  public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd() {
        if (FFd >= 0) ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    int Release() {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

  private:
    int FFd;
};

int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// A new file being written: removed again unless Commit() closed it cleanly.
class TNewFile {
  public:
    TNewFile(std::string path, unsigned mode)
        : FPath(std::move(path)),
          FFd(::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode))) {}
    ~TNewFile() {
        if (FFd.Get() >= 0) {
            ::close(FFd.Release());
            ::unlink(FPath.c_str());
        }
    }
    bool Opened() const { return FFd.Get() >= 0; }
    bool Write(const char* p, size_t n) { return WriteAll(FFd.Get(), p, n); }
    // The kernel begins writing the file to disk now, so that the fsync that makes it durable
    // (SyncToDisk, after the programs have answered) finds little left to do.
    void StartWriteBack() { ::sync_file_range(FFd.Get(), 0, 0, SYNC_FILE_RANGE_WRITE); }
    bool Commit(bool durable = true) {
        const int fd = FFd.Release();
        if ((!durable || ::fsync(fd) == 0) && ::close(fd) == 0) return true;
        ::unlink(FPath.c_str());
        return false;
    }

  private:
    std::string FPath;
    TFd FFd;
};

std::string WriteError(const std::string& path) {
    return "The file " + path + " cannot be written (" + std::strerror(errno) + ").";
}

constexpr size_t HashBlock = 1 << 16;
constexpr uint64_t FlushBlock = 4 << 20;

class TSha256 {
  public:
    TSha256() : FCtx(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        FOk = FCtx && EVP_DigestInit_ex(FCtx.get(), EVP_sha256(), nullptr) == 1;
    }
    void Update(const char* p, size_t n) { FOk = FOk && EVP_DigestUpdate(FCtx.get(), p, n) == 1; }
    // Reads the descriptor from `offset` to its end (or `upTo`); the bytes read, -1 on a read error.
    int64_t Read(int fd, uint64_t offset, uint64_t upTo, char* buf) {
        int64_t total = 0;
        while (offset + total < upTo) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(HashBlock, upTo - offset - total));
            const ssize_t n = ::pread(fd, buf, want, static_cast<off_t>(offset + total));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;
            Update(buf, static_cast<size_t>(n));
            total += n;
        }
        return total;
    }
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned len = 0;
        if (!FOk || EVP_DigestFinal_ex(FCtx.get(), digest, &len) != 1) return "";
        static const char* hex = "0123456789abcdef";
        std::string out;
        for (unsigned i = 0; i < len; ++i) {
            out += hex[digest[i] >> 4];
            out += hex[digest[i] & 15];
        }
        return out;
    }

  private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> FCtx;
    bool FOk = false;
};

} // namespace

bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& text) {
    TFd fd(OpenForReading(path));
    struct stat st;
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) > maxBytes)
        return false;
    text.clear();
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > maxBytes) return false; // grew while read
    }
}

bool WriteNewFile(const std::string& path, const std::string& data, unsigned mode, std::string& error,
                  bool durable) {
    TNewFile file(path, mode);
    if (!file.Opened() || !file.Write(data.data(), data.size()) || !file.Commit(durable)) {
        error = WriteError(path);
        return false;
    }
    return true;
}

bool CopyFileExclusive(const std::string& from, const std::string& to, uint64_t maxBytes, std::string& error) {
    TFd in(OpenForReading(from));
    struct stat st;
    if (in.Get() < 0 || ::fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = "The file " + from + " cannot be read.";
        return false;
    }
    TNewFile out(to, 0600);
    if (!out.Opened()) {
        error = WriteError(to);
        return false;
    }
    std::unique_ptr<char[]> buf(new char[1 << 16]);
    uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(in.Get(), buf.get(), 1 << 16);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "The file " + from + " cannot be read.";
            return false;
        }
        if (n == 0) break;
        total += static_cast<uint64_t>(n);
        if (total > maxBytes || !out.Write(buf.get(), static_cast<size_t>(n))) {
            error = WriteError(to);
            return false;
        }
    }
    out.StartWriteBack();
    if (!out.Commit(false)) {
        error = WriteError(to);
        return false;
    }
    return true;
}

std::string FileSha256(const std::string& path) {
    TFd fd(OpenForReading(path));
    if (fd.Get() < 0) return "";
    TSha256 sha;
    std::unique_ptr<char[]> buf(new char[HashBlock]);
    return sha.Read(fd.Get(), 0, UINT64_MAX, buf.get()) < 0 ? "" : sha.Hex();
}

bool SyncToDisk(const std::vector<std::string>& paths) {
    std::vector<int> fds;
    bool ok = true;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        ok = ok && fd >= 0;
        if (fd < 0) continue;
        fds.push_back(fd);
        // Every file's write-back (and its blocks' allocation) starts before the first fsync.
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (int fd : fds) {
        ok = ok && ::fsync(fd) == 0;
        ::close(fd);
    }
    return ok;
}

std::string EngineLinkTarget(const std::string& link) {
    char buf[256];
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string target(buf, static_cast<size_t>(n));
    // Only a version folder of our own: a plain name inside the engine folder.
    if (target.find('/') != std::string::npos || target.empty() || target[0] == '.') return "";
    return target;
}

// Points `link` at `target` by renaming a fresh link over it: the old pointer or the new one,
// never none.
bool SwitchLink(const std::string& folder, const std::string& name, const std::string& target, std::string& error) {
    const std::string tmp = folder + "/." + name + ".new";
    ::unlink(tmp.c_str());
    if (::symlink(target.c_str(), tmp.c_str()) != 0 || ::rename(tmp.c_str(), (folder + "/" + name).c_str()) != 0) {
        error = std::string("The engine folder cannot be switched: ") + std::strerror(errno) + ".";
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

TLockFile::~TLockFile() {
    if (FFd >= 0) ::close(FFd);
}

bool TLockFile::Take(const std::string& path, std::string& error) {
    FFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (FFd < 0) {
        error = "The download engine's folder cannot be written (" + std::string(std::strerror(errno)) + ").";
        return false;
    }
    if (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
        error = "Another update of the download engine is running.";
        return false;
    }
    return true;
}

struct TGrowingFileSha256::TState {
    std::string Path;
    std::atomic<uint64_t> Written{0}; // the end of the writes made in one run from the start
    std::atomic<bool> OutOfOrder{false};
    int Fd = -1;
    uint64_t Hashed = 0;
    uint64_t Flushed = 0; // handed to the disk's write-back: in large pieces, each call may block
    bool WriteBack = true; // false for a scratch file, which need never reach the disk
    bool ReadFailed = false;
    TSha256 Sha;
    std::unique_ptr<char[]> Buf{new char[HashBlock]};
    // Hashes up to `limit` more bytes of what is written; the kernel starts writing them to disk.
    void Take(uint64_t limit) {
        const uint64_t end = std::min(Written.load(std::memory_order_acquire), Hashed + limit);
        if (OutOfOrder || ReadFailed || end <= Hashed) return;
        if (Fd < 0) Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const int64_t got = Fd < 0 ? -1 : Sha.Read(Fd, Hashed, end, Buf.get());
        if (got != static_cast<int64_t>(end - Hashed)) {
            ReadFailed = true;
            return;
        }
        Hashed = end;
        if (WriteBack && Hashed - Flushed >= FlushBlock) {
            ::sync_file_range(Fd, static_cast<off_t>(Flushed), static_cast<off_t>(Hashed - Flushed),
                              SYNC_FILE_RANGE_WRITE);
            Flushed = Hashed;
        }
    }
};

TGrowingFileSha256::TGrowingFileSha256(std::string path, bool writeBack) : F(std::make_unique<TState>()) {
    F->Path = std::move(path);
    F->WriteBack = writeBack;
}

TGrowingFileSha256::~TGrowingFileSha256() {
    if (F->Fd >= 0) ::close(F->Fd);
}

void TGrowingFileSha256::Written(uint64_t offset, uint64_t length) {
    if (offset == F->Written.load(std::memory_order_relaxed))
        F->Written.store(offset + length, std::memory_order_release);
    else
        F->OutOfOrder = true;
}

void TGrowingFileSha256::Advance() {
    F->Take(8 << 20); // at most a few milliseconds: the caller has a transfer to watch
}

std::string TGrowingFileSha256::Finish() {
    F->Take(UINT64_MAX);
    // The last piece's write-back begins too: the programs' answers come before the fsync.
    if (F->WriteBack && F->Fd >= 0 && F->Hashed > F->Flushed) {
        ::sync_file_range(F->Fd, static_cast<off_t>(F->Flushed), 0, SYNC_FILE_RANGE_WRITE);
        F->Flushed = F->Hashed;
    }
    // Only a hash of every byte of the very file now at the path counts.
    struct stat mine {}, now {};
    const bool whole = !F->OutOfOrder && !F->ReadFailed && F->Fd >= 0 && ::fstat(F->Fd, &mine) == 0 &&
                       ::stat(F->Path.c_str(), &now) == 0 && mine.st_dev == now.st_dev &&
                       mine.st_ino == now.st_ino && static_cast<uint64_t>(mine.st_size) == F->Hashed;
    return whole ? F->Sha.Hex() : FileSha256(F->Path);
}

namespace {

// libzip is opened only while a zip is unpacked, and closed after: a library that stays loaded
// costs every start of the programs its relocation. (libarchive, the other choice, pulls libxml2
// and ICU in with it: 1.6 MB resident at the update's peak against libzip's few pages, whose
// other dependencies, zlib and libcrypto, are loaded already.)
struct TZipApi {
    decltype(&zip_open) Open = nullptr;
    decltype(&zip_discard) Discard = nullptr;
    decltype(&zip_get_num_entries) NumEntries = nullptr;
    decltype(&zip_stat_index) StatIndex = nullptr;
    decltype(&zip_file_get_external_attributes) ExternalAttributes = nullptr;
    decltype(&zip_fopen_index) FOpenIndex = nullptr;
    decltype(&zip_fread) FRead = nullptr;
    decltype(&zip_fclose) FClose = nullptr;
};

// The library and its functions for one unpacking (the loader counts the opens, so unpackings on
// several threads share one mapping).
class TZipLibrary {
  public:
    explicit TZipLibrary(const char* file) : FHandle(::dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
        const struct {
            const char* Name;
            void* Slot;
        } rows[] = {
            {"zip_open", &Api.Open},
            {"zip_discard", &Api.Discard},
            {"zip_get_num_entries", &Api.NumEntries},
            {"zip_stat_index", &Api.StatIndex},
            {"zip_file_get_external_attributes", &Api.ExternalAttributes},
            {"zip_fopen_index", &Api.FOpenIndex},
            {"zip_fread", &Api.FRead},
            {"zip_fclose", &Api.FClose},
        };
        for (const auto& row : rows) {
            void* symbol = FHandle ? ::dlsym(FHandle, row.Name) : nullptr;
            if (!symbol) {
                Api = {};
                return;
            }
            std::memcpy(row.Slot, &symbol, sizeof symbol);
        }
    }
    ~TZipLibrary() {
        if (FHandle) ::dlclose(FHandle);
    }
    TZipLibrary(const TZipLibrary&) = delete;
    TZipLibrary& operator=(const TZipLibrary&) = delete;
    bool Loaded() const { return Api.FClose != nullptr; }
    TZipApi Api;

  private:
    void* FHandle;
};

// A member that is a plain file: not a folder, and for an archive made on Unix not a link or
// another special file either.
bool IsRegularMember(const TZipApi& api, zip_t* z, zip_uint64_t index, const char* path) {
    const size_t len = std::strlen(path);
    if (len == 0 || path[len - 1] == '/') return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (api.ExternalAttributes(z, index, 0, &system, &attributes) != 0) return false;
    const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
    return system != ZIP_OPSYS_UNIX || type == 0 || type == S_IFREG;
}

constexpr zip_int64_t MaxZipMembers = 1000;
constexpr const char* ZipText = "The runtime's archive";

// The index of the archive's one plain file whose last path part is `name`, its facts in `st`;
// -1 with the reason when there is not exactly one.
zip_int64_t FindZipMember(const TZipApi& api, zip_t* z, const std::string& name, zip_stat_t& st, std::string& error) {
    const zip_int64_t members = api.NumEntries(z, 0);
    if (members < 0 || members > MaxZipMembers) {
        error = std::string(ZipText) + " is damaged.";
        return -1;
    }
    zip_int64_t chosen = -1;
    for (zip_int64_t i = 0; i < members; ++i) {
        zip_stat_t entry;
        if (api.StatIndex(z, static_cast<zip_uint64_t>(i), 0, &entry) != 0 || !(entry.valid & ZIP_STAT_NAME) ||
            !(entry.valid & ZIP_STAT_SIZE)) {
            error = std::string(ZipText) + " is damaged.";
            return -1;
        }
        std::string base = entry.name;
        base = base.substr(base.find_last_of('/') == std::string::npos ? 0 : base.find_last_of('/') + 1);
        if (base != name || !IsRegularMember(api, z, static_cast<zip_uint64_t>(i), entry.name)) continue;
        if (chosen >= 0) {
            error = std::string(ZipText) + " holds more than one " + name + ".";
            return -1;
        }
        chosen = i;
        st = entry;
    }
    if (chosen < 0) error = std::string(ZipText) + " holds no " + name + ".";
    return chosen;
}

} // namespace

bool ExtractZipMember(const std::string& zip, const std::string& name, const std::string& to, uint64_t maxBytes,
                      std::string& error, const char* library) {
    const std::string what = ZipText;
    const TZipLibrary lib(library);
    if (!lib.Loaded()) {
        error = what + " cannot be unpacked: the library " + library + " cannot be loaded.";
        return false;
    }
    const TZipApi& api = lib.Api;
    int openError = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> z(api.Open(zip.c_str(), ZIP_RDONLY, &openError),
                                               api.Discard);
    if (!z) {
        error = what + " cannot be opened.";
        return false;
    }
    // The one member first (no file is written for an archive that turns out to be unfit).
    zip_stat_t st;
    const zip_int64_t chosen = FindZipMember(api, z.get(), name, st, error);
    if (chosen < 0) return false;
    if (st.size > maxBytes) {
        error = what + "'s " + name + " is too large.";
        return false;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(api.FOpenIndex(z.get(), static_cast<zip_uint64_t>(chosen), 0),
                                                         api.FClose);
    TNewFile out(to, 0600);
    if (!in || !out.Opened()) {
        error = in ? WriteError(to) : what + " is damaged.";
        return false;
    }
    std::unique_ptr<char[]> buf(new char[1 << 16]);
    uint64_t total = 0;
    for (;;) {
        // libzip checks the member's CRC when it reaches the end: a bad one is a read error.
        const zip_int64_t n = api.FRead(in.get(), buf.get(), 1 << 16);
        if (n == 0) break;
        if (n < 0) {
            error = what + " is damaged.";
            return false;
        }
        total += static_cast<uint64_t>(n);
        if (total > maxBytes) {
            error = what + "'s " + name + " is too large.";
            return false;
        }
        if (!out.Write(buf.get(), static_cast<size_t>(n))) {
            error = WriteError(to);
            return false;
        }
    }
    out.StartWriteBack();
    if (!out.Commit(false)) {
        error = WriteError(to);
        return false;
    }
    return true;
}

} // namespace mw
