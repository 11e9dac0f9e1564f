// The extractor road's recordings of live streams: the row's time and bytes while the program
// records silently, its gentle stop, and a recording never thrown away (a cancel or the end of the
// program finishes it and keeps what was recorded).
#include "download/ExtractorResolver.h"

#include "download/DownloadFiles.h"
#include "download/VideoInfo.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace mw {

std::string RecordingExtension(const std::string& fileName) {
    // What the program records into (its own partial name included).
    static constexpr const char* Known[] = {".mp4", ".m4a", ".webm", ".mkv", ".ts", ".flv", ".mp3", ".opus", ".ogg"};
    std::string name = fileName;
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) name.resize(name.size() - 5);
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    for (const char* known : Known)
        if (extension == known) return extension;
    // A live stream's partial recording is MPEG-TS.
    return ".ts";
}

void TExtractorResolver::StopRecording() {
    if (!Recording()) return;
    FRecordingStopped = true;
    FProcess.Interrupt();
}

std::string TExtractorResolver::LargestPrivateFile(uint64_t* bytes) const {
    // A recording folder holds a few files (the stream, the program's notes); more is not ours.
    constexpr int MaxEntries = 64;
    std::string largest;
    uint64_t most = 0;
    DIR* dir = FPrivateFolder.empty() ? nullptr : ::opendir(FPrivateFolder.c_str());
    if (!dir) return "";
    int seen = 0;
    struct stat st {};
    while (const dirent* e = ::readdir(dir)) {
        if (++seen > MaxEntries) break;
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (static_cast<uint64_t>(st.st_size) > most) {
            most = static_cast<uint64_t>(st.st_size);
            largest = e->d_name;
        }
    }
    ::closedir(dir);
    if (bytes) *bytes = most;
    return largest;
}

// The program says nothing while it records: the row's time and bytes come from here.
void TExtractorResolver::PostRecordingTick(int serial) {
    const std::weak_ptr<bool> alive = FAlive;
    FDispatcher->PostDelayed(std::chrono::milliseconds(RecordingTickMs), [this, alive, serial] {
        if (!alive.lock() || !Recording() || serial != FStreamSerial) return;
        TStreamProgress p;
        LargestPrivateFile(&p.Size);
        p.Elapsed = std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::steady_clock::now() - FStreamStart)
                                             .count());
        p.TimeLeft = -1;
        FEvents.StreamProgress(p);
        PostRecordingTick(serial);
    });
}

void TExtractorResolver::KeepRecordingAtEnd() {
    if (!Recording()) return;
    FProcess.Interrupt();
    FProcess.Wait();
    const std::string recorded = LargestPrivateFile();
    if (recorded.empty()) return;
    const std::string folder = FPrivateFolder.substr(0, FPrivateFolder.rfind('/') + 1);
    const std::string to = MakeDownloadFileName(FVideo.Title, RecordingExtension(recorded), folder);
    // When it cannot be moved, the private folder stays with it rather than the recording going.
    if (to.empty() || !MoveWithoutReplacing(FPrivateFolder + "/" + recorded, to)) FPrivateFolder.clear();
}

} // namespace mw
