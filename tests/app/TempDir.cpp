#include "TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mw::test {

TTempDir::TTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mwtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    FPath = tmpl + "/";
}

TTempDir::~TTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}

TPrivateSettingsFolder::TPrivateSettingsFolder() {
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
        FPrevious = previous;
        FHadPrevious = true;
    }
    ::setenv("XDG_CONFIG_HOME", FFolder.Path().c_str(), 1);
}

TPrivateSettingsFolder::~TPrivateSettingsFolder() {
    if (FHadPrevious)
        ::setenv("XDG_CONFIG_HOME", FPrevious.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

std::string TPrivateSettingsFolder::Find(const std::string& name) const {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(FFolder.Path(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == name) return it->path().string();
    return "";
}

std::string TTempDir::Write(const std::string& name, const std::string& content) const {
    const std::string p = FPath + name;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
}

std::string TTempDir::Read(const std::string& name) const {
    std::ifstream in(FPath + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

// Once per process: mounts made from here on stay invisible to the rest of the machine.
std::string EnterPrivateMountNamespace() {
    static const std::string why = [] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("private mounts: ") + std::strerror(errno);
        return std::string();
    }();
    return why;
}

} // namespace

TReadOnlyFolder::TReadOnlyFolder(std::string path) : FPath(std::move(path)) {
    if (::geteuid() != 0) {
        if (::chmod(FPath.c_str(), 0500) != 0) FWhy = std::string("chmod: ") + std::strerror(errno);
        return;
    }
    FWhy = EnterPrivateMountNamespace();
    if (!FWhy.empty()) {
        FWhy = "running as root, and no read-only mount can be made (" + FWhy + ")";
        return;
    }
    if (::mount(FPath.c_str(), FPath.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        (FMounted = true,
         ::mount(nullptr, FPath.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
        FWhy = std::string("running as root, and the read-only bind mount failed: ") + std::strerror(errno);
}

TReadOnlyFolder::~TReadOnlyFolder() {
    if (FMounted)
        ::umount2(FPath.c_str(), MNT_DETACH);
    else if (::geteuid() != 0)
        ::chmod(FPath.c_str(), 0700);
}

TSmallDisk::TSmallDisk(std::string path, unsigned sizeKiB) : FPath(std::move(path)) {
    if (::geteuid() != 0) {
        FWhy = "a small file system can be mounted only by root";
        return;
    }
    FWhy = EnterPrivateMountNamespace();
    if (!FWhy.empty()) {
        FWhy = "no private mount namespace (" + FWhy + ")";
        return;
    }
    const std::string options = "size=" + std::to_string(sizeKiB) + "k,mode=0700";
    if (::mount("tmpfs", FPath.c_str(), "tmpfs", 0, options.c_str()) != 0)
        FWhy = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
}

TSmallDisk::~TSmallDisk() {
    if (FWhy.empty()) ::umount2(FPath.c_str(), MNT_DETACH);
}

pid_t StartQuietly(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

} // namespace mw::test
