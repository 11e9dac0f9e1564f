// A download link's row as typed values (its state, percentage, bytes, speed, quality) and the
// texts the lists and the terminal show for them. No Qt; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace mw {

// The status of a link whose file has been saved.
inline constexpr const char* LinkFinishedStatus = "Finish.";

enum class TLinkState {
    Waiting,     // not begun
    Resolving,   // the road reads the link (Step says how far)
    Ready,       // the streams are known
    Downloading, // a quality's stream arrives
    Recording,   // a live stream is recorded until it is stopped (Elapsed says for how long)
    Updating,    // the download engine is updated before the link is tried again
    Converting,  // "Audio only": the saved sound is turned into the chosen format
    Upcoming,    // a broadcast not begun is waited for (Step says when it starts)
    Paused,
    Finished,    // saved
    Failed
};

struct TDownloadRow {
    std::string Name; // the link as given, then the video's title
    std::string URL;  // the address the road read ("..." until then)
    std::string Extra;
    TLinkState State = TLinkState::Waiting;
    std::string Step;          // the road's words while it resolves
    int Percent = 0;           // 0..100
    uint64_t Bytes = 0;        // the stream's size (what arrived when its size is unknown)
    double BytesPerSecond = -1; // negative: not known yet
    int64_t SecondsLeft = 0;   // 0: not known yet; negative: unknown (no size)
    int64_t Elapsed = 0;       // seconds since the stream began
    std::string Quality;       // the short label of the quality downloading or saved ("" before)
    std::string File;          // the saved file
};

// The texts of a row's columns.
std::string RowStatusText(const TDownloadRow& row);
std::string RowSizeText(const TDownloadRow& row);     // "0 KB" before any, "12 KB" below 0.01 MB, else "3.50MB"
std::string RowSpeedText(const TDownloadRow& row);    // "0 KB/s" before any, else "12.34 KB/s"
std::string RowProgressText(const TDownloadRow& row); // "42%"
// The state as a word for scripts ("waiting", "downloading", "finished", ...).
const char* LinkStateName(TLinkState state);

} // namespace mw
