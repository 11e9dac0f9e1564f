// A fresh folder per test, removed afterwards.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace mw::test {

class TTempDir {
  public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    // Path with trailing separator.
    const std::string& Path() const { return FPath; }
    // Writes a file below the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;

  private:
    std::string FPath;
};

// Points XDG_CONFIG_HOME at a fresh folder for as long as this lives, so that the programs a test
// starts keep their settings and run journals apart from the user's and from other tests'.
class TPrivateSettingsFolder {
  public:
    TPrivateSettingsFolder();
    ~TPrivateSettingsFolder();
    TPrivateSettingsFolder(const TPrivateSettingsFolder&) = delete;
    TPrivateSettingsFolder& operator=(const TPrivateSettingsFolder&) = delete;
    const std::string& Path() const { return FFolder.Path(); }
    // The file of that name anywhere below the folder; "" when there is none.
    std::string Find(const std::string& name) const;

  private:
    TTempDir FFolder;
    std::string FPrevious;
    bool FHadPrevious = false;
};

// A folder made read-only for as long as this lives. Root is not stopped by permissions, so for
// root the folder is bind-mounted read-only onto itself in a private mount namespace of this
// process (threads and programs started afterwards see it too); for anyone else its mode becomes
// 0500. When that cannot be done, Ok() is false and Why() says why (the test skips with it).
class TReadOnlyFolder {
  public:
    explicit TReadOnlyFolder(std::string path);
    ~TReadOnlyFolder();
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
    bool Ok() const { return FWhy.empty(); }
    const std::string& Why() const { return FWhy; }

  private:
    std::string FPath, FWhy;
    bool FMounted = false;
};

// A small file system (tmpfs of sizeKiB) mounted on a folder for as long as this lives, to make a
// full disk; root only, in the private mount namespace TReadOnlyFolder uses. When it cannot be
// mounted, Ok() is false and Why() says why (the test skips with it).
class TSmallDisk {
  public:
    TSmallDisk(std::string path, unsigned sizeKiB);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;
    bool Ok() const { return FWhy.empty(); }
    const std::string& Why() const { return FWhy; }

  private:
    std::string FPath, FWhy;
};

// Starts a program (args[0] a path, no shell) with its output thrown away; the caller waits for it
// (and may kill it part-way). The child's pid, or -1 when no process could be made.
pid_t StartQuietly(const std::vector<std::string>& args);

} // namespace mw::test
