#include "cli/JsonViews.h"

namespace mw::cli {

using nlohmann::json;

void TJsonConvertView::LogLine(const std::string& text) {
    PrintJsonLog(text);
}

// In join mode the rows are the inputs of one task: their statuses say nothing; progress and the
// summary do.
void TJsonConvertView::RowsChanged() {
    if (!Runner || FJoin) return;
    for (size_t row = 0; row < Runner->Rows.size(); ++row)
        ReportRow(static_cast<int>(row));
}

void TJsonConvertView::RowChanged(int row) {
    if (!Runner || row < 0 || row >= static_cast<int>(Runner->Rows.size())) return;
    FCurrent = row;
    if (!FJoin) ReportRow(row);
}

void TJsonConvertView::ReportRow(int row) {
    const TStatusRow& r = Runner->Rows[static_cast<size_t>(row)];
    const auto known = FStatus.find(row);
    if (known != FStatus.end() && known->second == r.Status) return;
    FStatus[row] = r.Status;
    json j{{"event", "file"},
           {"index", row + 1},
           {"total", Runner->Rows.size()},
           {"status", std::string(RowStatusText(r.Status))}};
    AddJsonName(j, "name", r.Name);
    PrintJsonLine(j);
}

void TJsonConvertView::PanelChanged() {
    if (!Runner || Runner->Ended()) return;
    const TConversionPanel& p = Runner->Panel;
    if (p.CurrentFile == "...") return;
    json j{{"event", "progress"},  {"overall", p.ProgressBar}, {"progress", p.Progress},
           {"elapsed", p.Elapsed}, {"estimated", p.Estimated}, {"left", p.TimeLeft}};
    if (!FJoin && FCurrent >= 0 && FCurrent < static_cast<int>(Runner->Rows.size())) {
        const TStatusRow& r = Runner->Rows[static_cast<size_t>(FCurrent)];
        j["index"] = FCurrent + 1;
        AddJsonName(j, "file", r.Name);
        j["file_progress"] = r.ProgressText();
    } else {
        AddJsonName(j, "file", p.CurrentFile);
    }
    if (j == FLastProgress) return;
    FLastProgress = j;
    PrintJsonLine(j);
}

void TJsonConvertView::PrintSummary(int total, int succeeded, const std::vector<std::string>& errors) {
    json j{{"event", "summary"}, {"total", total}, {"succeeded", succeeded}, {"failed", total - succeeded}};
    j["errors"] = json::array();
    for (const std::string& e : errors)
        j["errors"].push_back(e);
    PrintJsonLine(j);
}

// Rows of links downloaded at once interleave: each row's last report is its own.
void TJsonDownloadView::RowChanged(int row) {
    if (!Runner || row < 0 || row >= static_cast<int>(Runner->Rows.size())) return;
    const TDownloadRow& r = Runner->Rows[static_cast<size_t>(row)];
    const auto known = FShown.find(row);
    TShownRow& shown = FShown[row];
    if (known == FShown.end()) {
        shown.Name = r.Name;
        json j{{"event", "link"}, {"index", row + 1}, {"total", Runner->DownloadRun.Total}};
        AddJsonName(j, "name", r.Name);
        PrintJsonLine(j);
    }
    if (r.Name != shown.Name) {
        shown.Name = r.Name;
        json j{{"event", "title"}, {"index", row + 1}};
        AddJsonName(j, "title", r.Name);
        PrintJsonLine(j);
    }
    // A recording's time is a number of its progress, not a new status every second.
    const std::string status = r.State == TLinkState::Recording ? "Recording..." : RowStatusText(r);
    if (status != shown.Status) {
        shown.Status = status;
        json j{{"event", "status"}, {"index", row + 1}, {"state", LinkStateName(r.State)}};
        AddJsonName(j, "status", status);
        if (r.State == TLinkState::Finished) {
            j["bytes"] = r.Bytes;
            if (!r.Quality.empty()) j["quality"] = r.Quality;
            AddJsonName(j, "file", r.File);
        }
        PrintJsonLine(j);
    }
    if (r.State == TLinkState::Downloading || r.State == TLinkState::Recording) {
        // Numbers: a percentage, bytes, bytes per second and seconds left (null while unknown);
        // a recording's seconds recorded.
        json j{{"event", "progress"}, {"index", row + 1}, {"percent", r.Percent}, {"bytes", r.Bytes},
               {"speed", r.BytesPerSecond < 0 ? json(nullptr) : json(r.BytesPerSecond)},
               {"left", r.SecondsLeft <= 0 ? json(nullptr) : json(r.SecondsLeft)}};
        if (r.State == TLinkState::Recording) j["recorded"] = r.Elapsed;
        if (j == shown.LastProgress) return;
        shown.LastProgress = j;
        PrintJsonLine(j);
    }
}

// The panel is the link's whose event runs: its quality event names that link.
void TJsonDownloadView::PanelChanged() {
    const int row = Runner ? Runner->DownloadRun.CurrentIndex : -1;
    const auto shown = FShown.find(row); // a link whose row was not reported yet has no quality yet
    if (!Runner || Runner->Panel.Quality.empty() || shown == FShown.end() || Runner->Panel.Quality == shown->second.Quality)
        return;
    shown->second.Quality = Runner->Panel.Quality;
    PrintJsonLine({{"event", "quality"}, {"index", row + 1}, {"quality", Runner->Panel.Quality}});
}

void TJsonDownloadView::LogLine(const std::string& text) {
    PrintJsonLog(text);
}

void TJsonDownloadView::PrintSummary(int total, int succeeded, int failed,
                                     const std::vector<std::string>& saved) {
    json j{{"event", "summary"}, {"total", total}, {"succeeded", succeeded}, {"failed", failed}};
    j["saved"] = json::array();
    json bytes = json::array();
    bool anyBytes = false;
    for (const std::string& f : saved) {
        json one;
        AddJsonName(one, "f", f);
        j["saved"].push_back(one["f"]);
        bytes.push_back(one.contains("f_bytes") ? one["f_bytes"] : json(nullptr));
        anyBytes = anyBytes || one.contains("f_bytes");
    }
    if (anyBytes) j["saved_bytes"] = bytes;
    PrintJsonLine(j);
}

} // namespace mw::cli
