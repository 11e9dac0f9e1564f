#include "download/DownloadRows.h"

#include "download/DownloadResolver.h"

#include <algorithm>
#include <cstdio>

namespace mw {

namespace {
constexpr struct {
    TLinkState State;
    const char* Name;
    const char* Status; // nullptr: the row's step
} States[] = {
    {TLinkState::Waiting, "waiting", "Waiting..."},
    {TLinkState::Resolving, "resolving", nullptr},
    {TLinkState::Ready, "ready", "Analyzing finished, ready to download..."},
    {TLinkState::Downloading, "downloading", "Downloading..."},
    {TLinkState::Recording, "recording", "Recording..."},
    {TLinkState::Updating, "updating", "Updating the download engine..."},
    {TLinkState::Converting, "converting", "Converting the sound..."},
    {TLinkState::Upcoming, "upcoming", nullptr},
    {TLinkState::Paused, "paused", "Paused."},
    {TLinkState::Finished, "finished", LinkFinishedStatus},
    {TLinkState::Failed, "failed", "Failed."},
};
} // namespace

std::string RowStatusText(const TDownloadRow& row) {
    for (const auto& s : States)
        if (s.State == row.State) {
            if (row.State == TLinkState::Recording) return std::string(s.Status) + " " + FormatSeconds(row.Elapsed);
            return s.Status ? s.Status : row.Step;
        }
    return "";
}

const char* LinkStateName(TLinkState state) {
    for (const auto& s : States)
        if (s.State == state) return s.Name;
    return "";
}

std::string RowSizeText(const TDownloadRow& row) {
    if (row.Bytes == 0) return "0 KB";
    char buf[64];
    // Two decimals of a megabyte would say nothing of a small file.
    if (row.Bytes < 10486) return std::to_string(std::max<uint64_t>(1, (row.Bytes + 512) / 1024)) + " KB";
    std::snprintf(buf, sizeof buf, "%.2fMB", static_cast<double>(row.Bytes) / 1048576.0);
    return buf;
}

std::string RowSpeedText(const TDownloadRow& row) {
    return row.BytesPerSecond < 0 ? "0 KB/s" : SpeedText(row.BytesPerSecond);
}

std::string RowProgressText(const TDownloadRow& row) {
    return std::to_string(row.Percent) + "%";
}

} // namespace mw
