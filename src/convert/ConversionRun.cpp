#include "convert/ConversionRun.h"

#include "app/Dispatcher.h"
#include "app/UtilFuncs.h"
#include "convert/ParallelCount.h"
#include "presets/PresetOptions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <thread>

namespace mw {

namespace {

// Marked for the translation tools; the desktop translates them where it shows them.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
constexpr std::string_view RowStatusTexts[] = {
    QT_TRANSLATE_NOOP("TPageController", "Waiting..."), QT_TRANSLATE_NOOP("TPageController", "Converting..."),
    QT_TRANSLATE_NOOP("TPageController", "Finish."), QT_TRANSLATE_NOOP("TPageController", "Failed.")};

constexpr const char* JoinOutputBaseName = "Output_Merge";

// The log names the file: with many sources the bare sentence says nothing.
std::string AddedLine(const std::string& fileName) {
    return "File has been added to convert list: " + fileName;
}

// A source as the preset mapping sees it: the facts of the input its task's check opened (none
// when the job gives no context).
class TCheckedSource : public IOutputSourceProbe {
  public:
    TCheckedSource(const std::string& path, TFFDecoder* facts) : FPath(path), FFacts(facts) {}
    std::string FileName() const override { return FPath; }
    int32_t FirstAudioBitRate() const override {
        TAudioStreamInfo audio;
        const int index = FFacts ? FFacts->FirstAudioStreamIndex() : -1;
        if (index < 0 || !FFacts->GetAudioStreamInfo(index, audio)) return -1;
        return audio.BitRate > 0 ? audio.BitRate : -1;
    }
    int64_t Duration() const {
        TFileStreamInfo file;
        return FFacts && FFacts->GetFileStreamInfo(file) ? file.Duration : -1;
    }

  private:
    std::string FPath;
    TFFDecoder* FFacts;
};

std::string GeneralNumber(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

} // namespace

std::string_view RowStatusText(TRowStatus status) {
    return RowStatusTexts[static_cast<size_t>(status)];
}

std::string TStatusRow::Column1() const {
    return DurationText(Duration);
}
std::string TStatusRow::Column2(bool joinMode) const {
    return joinMode ? std::to_string(Width) + "x" + std::to_string(Height) : std::string(RowStatusText(Status));
}
std::string TStatusRow::ProgressText() const {
    if (Percent == PercentUnknown) return "N/A";
    return Percent < 0 ? std::string() : std::to_string(Percent) + "%";
}
std::string TStatusRow::Column3(bool joinMode) const {
    return joinMode ? GeneralNumber(AspectRatio) : ProgressText();
}

std::string FormatTimeSpan(double days) {
    // Whole milliseconds first, as a date-time decodes them, so 45 s never reads 0:00:44.
    const int64_t ms = days > 0 ? std::llround(days * 86400000.0) : 0;
    return TimeSpanText(ms, true, 1, false);
}

double EstimateRunTime(double elapsedDays, int64_t totalUs, int64_t completedUs, int64_t currentUs) {
    const int64_t done = completedUs + currentUs;
    if (done <= 0) return -1;
    return elapsedDays * static_cast<double>(totalUs) / static_cast<double>(done);
}

double NowDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double unixMs = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    return (unixMs / 1000.0 + static_cast<double>(local.tm_gmtoff)) / 86400.0 + 25569.0;
}

std::string FinishSoundName(const TConversionRun& run) {
    return run.RunSucceeded < run.RunTotalFiles ? "fail.wav" : "done.wav";
}

TConversionRunner::TConversionRunner(TFFEncoder& encoder, const TUserSettings& settings, TConversionRun& run,
                                     IConversionView& view)
    : FEncoder(encoder), FSettings(settings), FRun(run), FView(view) {
    FEncoder.OnProgress = [this](const void*, PProgressInfo info) { FFEncoderProgress(*info); };
    FEncoder.OnTerminate = [this](const void*, const TTerminateInfo& info) { FFEncoderTerminate(info); };
    FEncoder.OnBeforeFindStreamInfo = [this](const void* sender, AVFormatContext*) { TaskStarting(sender); };
}

TConversionRunner::~TConversionRunner() {
    FEncoder.Stop(true);
    // End notices already on their way call this runner: let them land (the run's end clears the
    // tasks) before it goes.
    IMainThreadDispatcher* dispatcher = FEncoder.Dispatcher();
    if (dispatcher && dispatcher->IsMainThread()) WaitPumping(dispatcher, FRunIdle);
    FEncoder.OnProgress = nullptr;
    FEncoder.OnTerminate = nullptr;
    FEncoder.OnBeforeFindStreamInfo = nullptr;
}

void TConversionRunner::StartConversionRun(const std::vector<TSourceFile>& sources) {
    CheckMainThread(FEncoder.Dispatcher(), "TConversionRunner::StartConversionRun");
    FEnded = false;
    FBuildCancelled = false;
    FGivenNames.clear();
    FTaskRows.clear();
    FTaskDurations.clear();
    FErrors.clear();
    FRun.RunErrors.clear();
    FSourceEntries.clear();
    FJournalFailed = false;
    FJournal = Journal;
    FEncoder.SetPaused(false);
    FPauseStart = -1;
    FPausedDays = 0;
    if (FJournal) {
        for (size_t i = 0; i < FJournal->Record.Entries.size(); ++i)
            if (FJournal->Record.Entries[i].State != TJournalState::Done) FSourceEntries.push_back(i);
        // Entries that do not fit the sources would record states against the wrong files.
        if (FSourceEntries.size() != sources.size()) FJournal = nullptr;
    }
    for (const size_t entry : FSourceEntries)
        if (FJournal) FJournal->Record.Entries[entry] = WaitingEntry(FJournal->Record.Entries[entry].Source);
    // Written before any probing, so that a run killed while it builds is resumed whole.
    SaveJournal();
    if (JoinMode) {
        BuildJoinTask(sources);
        // A source the join leaves out is a file of the run that failed.
        FRun.RunTotalFiles = 1 + FJoinLeftOut;
        Panel.CurrentFileTitle = QT_TRANSLATE_NOOP("TPageController", "Output file:");
    } else {
        BuildFileTasks(sources);
        FRun.RunTotalFiles = static_cast<int32_t>(Rows.size());
        Panel.CurrentFileTitle = QT_TRANSLATE_NOOP("TPageController", "Current file:");
    }
    FTaskReached.assign(FTaskDurations.size(), 0);
    FTaskTotals.assign(FTaskDurations.size(), -1);
    FTaskRunning.assign(FTaskDurations.size(), TaskWaiting);
    FShownProgress = 0;
    FRun.RunSucceeded = 0;
    FRun.RunStartTime = Now();
    FRun.RunCompletedDuration = 0;
    FRun.RunHandledTasks = 0;
    const int taskCount = FEncoder.TaskCount();
    SaveJournal();
    FView.RowsChanged();
    FView.PanelChanged();
    // No task gives no end notice: such a run, or one cancelled while it was built, ends here with
    // the counters as they stand.
    if (taskCount == 0 || FBuildCancelled) {
        FinishRun();
        return;
    }
    FRunIdle.Reset();
    FEncoder.StartTask(EffectiveParallelCount());
}

int TConversionRunner::EffectiveParallelCount() const {
    return JoinMode ? 1 : RunParallelCount(ParallelCount, FSettings.OutputSelection);
}

void TConversionRunner::SetParallelCount(int choice) {
    ParallelCount = choice;
    if (!FEnded && FEncoder.Working()) FEncoder.SetParallelCount(EffectiveParallelCount());
}

void TConversionRunner::BuildFileTasks(const std::vector<TSourceFile>& sources) {
    FRun.RunTotalDuration = 0;
    Rows.clear();
    for (const TSourceFile& source : sources) {
        FBuildCancelled = FBuildCancelled || Cancelled();
        if (FBuildCancelled)
            AddFailedRow(source.FullName, source.RealDuration > 0 ? source.RealDuration : -1, "");
        else
            BuildFileTask(source.FullName);
    }
}

std::string TConversionRunner::PerFileOutputPath(const std::string& sourcePath,
                                                 const std::string& extension) {
    const std::string name = StripFileExt(ExtractFileName(sourcePath)) + extension;
    return AddTrailingBackslash(FSettings.OutputFileDir) +
           MakeUniqueFileName(name, FSettings.OutputFileDir, FGivenNames);
}

void TConversionRunner::BuildFileTask(const std::string& path) {
    // The task's check is the one opening before the run: its input's facts choose the output.
    TInputOptions input;
    InitInputOptions(input);
    input.FileName = path;
    const int index = FEncoder.AddTask(path, &input);
    if (index < 0) {
        FView.LogLine("File load error: " + FEncoder.LastErrorMessage());
        AddFailedRow(path, -1, FEncoder.LastErrorMessage());
        return;
    }
    const TCheckedSource source(path, FEncoder.Task(index).InputDecoder(0));
    const int64_t duration = source.Duration();
    TOutputOptions output = BuildOutputOptions(FSettings, source);
    output.FileName = PerFileOutputPath(path, output.FileExt);
    if (!FEncoder.SetOutputFile(index, output.FileName, &output)) {
        const std::string error = FEncoder.LastErrorMessage();
        FEncoder.RemoveTask(index);
        FView.LogLine("Cannot do convert, error: " + error);
        AddFailedRow(path, duration, error);
        return;
    }
    TStatusRow row;
    row.Name = ExtractFileName(path);
    row.Duration = duration;
    row.Path = ExtractFilePath(path);
    Rows.push_back(row);
    FTaskRows.push_back(static_cast<int>(Rows.size()) - 1);
    FTaskDurations.push_back(std::max<int64_t>(duration, 0));
    if (duration > 0) FRun.RunTotalDuration += duration;
    FGivenNames.insert(ExtractFileName(output.FileName));
    FView.LogLine(AddedLine(path));
}

void TConversionRunner::AddFailedRow(const std::string& path, int64_t duration, const std::string& error) {
    TStatusRow row;
    row.Name = ExtractFileName(path);
    row.Duration = duration;
    row.Status = TRowStatus::Failed;
    row.Path = ExtractFilePath(path);
    Rows.push_back(row);
    if (!error.empty()) {
        AddError(static_cast<int>(Rows.size()), path, error);
        SetRowEntry(Rows.size() - 1, TJournalState::Failed, error);
    }
}

void TConversionRunner::AddError(int position, const std::string& path, const std::string& text,
                                 const std::string& label) {
    // The engine's texts about a file often begin with its path; the line names the file already.
    const std::string prefix = path + ": ";
    const std::string reason =
        text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
    const std::string line = (label.empty() ? "File (" + std::to_string(position) + ")" : label) + ": " +
                             ExtractFileName(path) + ": " + reason;
    const auto at = std::upper_bound(FErrors.begin(), FErrors.end(), position,
                                     [](int p, const std::pair<int, std::string>& e) { return p < e.first; });
    FRun.RunErrors.insert(FRun.RunErrors.begin() + (at - FErrors.begin()), line);
    FErrors.insert(at, {position, line});
}

void TConversionRunner::BuildJoinTask(const std::vector<TSourceFile>& sources) {
    FRun.RunTotalDuration = 0;
    Rows.clear();
    FJoinLeftOut = 0;
    // The join's own line names the sources it holds by their numbers, after every source's line.
    FJoinPosition = static_cast<int>(sources.size()) + 1;
    std::string held;
    const std::string extension = OutputFileExtension(FSettings.OutputSelection);
    const std::string outputPath =
        AddTrailingBackslash(FSettings.OutputFileDir) +
        MakeUniqueFileName(JoinOutputBaseName + extension, FSettings.OutputFileDir, FGivenNames);
    for (size_t i = 0; i < sources.size(); ++i) {
        FBuildCancelled = Cancelled();
        if (FBuildCancelled) break;
        const TSourceFile& source = sources[i];
        TInputOptions input;
        InitInputOptions(input);
        const bool added = FEncoder.TaskCount() > 0 ? FEncoder.AddInputFile(0, source.FullName, &input)
                                                    : FEncoder.AddTask(source.FullName, &input) >= 0;
        if (!added) {
            FView.LogLine("Adding file error: " + FEncoder.LastErrorMessage());
            // The join goes on without it; the summary says which file is missing from it, and why.
            AddError(static_cast<int>(i) + 1, source.FullName, FEncoder.LastErrorMessage());
            ++FJoinLeftOut;
            continue;
        }
        held += (held.empty() ? "" : ", ") + std::to_string(i + 1);
        TStatusRow row;
        row.Name = ExtractFileName(source.FullName);
        // The list's facts; a duration it did not know reads as zero here, as it always has.
        row.Duration = std::max<int64_t>(source.RealDuration, 0);
        row.Width = source.Width;
        row.Height = source.Height;
        row.AspectRatio = source.AspectRatio;
        row.Path = outputPath;
        Rows.push_back(row);
        FRun.RunTotalDuration += source.RealDuration;
        FView.LogLine(AddedLine(source.FullName));
    }
    if (FBuildCancelled) {
        if (FEncoder.TaskCount() > 0) FEncoder.RemoveTask(0);
        return;
    }
    FJoinLabel = "Join";
    if (!held.empty()) FJoinLabel += (held.find(',') == std::string::npos ? " (file " : " (files ") + held + ")";
    // The join is a file of the run: when it cannot be made, that is its failure.
    if (FEncoder.TaskCount() == 0) {
        AddError(FJoinPosition, outputPath, "At least one input file must be specified", FJoinLabel);
        return;
    }
    TOutputOptions output = BuildJoinOutputOptions(FSettings.OutputSelection);
    output.FileExt = extension;
    output.FileName = outputPath;
    if (!FEncoder.SetOutputFile(0, outputPath, &output)) {
        const std::string error = FEncoder.LastErrorMessage();
        FEncoder.RemoveTask(0);
        FView.LogLine("Cannot do convert, error: " + error);
        AddError(FJoinPosition, outputPath, error, FJoinLabel);
        return;
    }
    FGivenNames.insert(ExtractFileName(outputPath));
    FTaskRows.push_back(-1); // the rows are the inputs, not the task
    FTaskDurations.push_back(FRun.RunTotalDuration);
}

std::string TConversionRunner::CurrentFileOf(size_t task) const {
    const int rowIndex = JoinMode ? 0 : FTaskRows[task];
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= Rows.size()) return Panel.CurrentFile;
    const TStatusRow& row = Rows[static_cast<size_t>(rowIndex)];
    return JoinMode ? row.Path : AddTrailingBackslash(row.Path) + row.Name;
}

void TConversionRunner::ShowCurrentFile() {
    // Tasks start in list order: the highest running one is the one started last.
    for (size_t i = FTaskRunning.size(); i-- > 0;)
        if (FTaskRunning[i] == TaskRunning) {
            Panel.CurrentFile = CurrentFileOf(i);
            return;
        }
}

void TConversionRunner::ShowRunProgress() {
    // Each task weighs its sources' duration (an unknown one the average of the known ones); an
    // ended task is done, a running one its reported part. What was shown is never taken back.
    int64_t known = 0, knownCount = 0;
    for (int64_t d : FTaskDurations)
        if (d > 0) {
            known += d;
            ++knownCount;
        }
    const double fallback = knownCount > 0 ? static_cast<double>(known) / static_cast<double>(knownCount) : 1.0;
    double done = 0, total = 0;
    for (size_t i = 0; i < FTaskDurations.size(); ++i) {
        const double weight = FTaskDurations[i] > 0 ? static_cast<double>(FTaskDurations[i]) : fallback;
        total += weight;
        if (FTaskRunning[i] == TaskEnded)
            done += weight;
        else if (FTaskRunning[i] == TaskRunning && FTaskTotals[i] > 0)
            done += weight * std::clamp(static_cast<double>(FTaskReached[i]) / static_cast<double>(FTaskTotals[i]), 0.0, 1.0);
    }
    const int share = total > 0 ? static_cast<int>(std::clamp(done * 100 / total, 0.0, 100.0)) : 0;
    FShownProgress = std::max(FShownProgress, share);
    Panel.ProgressBar = FShownProgress;
    Panel.Progress = std::to_string(FShownProgress) + "%";
}

void TConversionRunner::FFEncoderProgress(const TProgressInfo& info) {
    const auto index = static_cast<size_t>(info.TaskIndex);
    if (info.TaskIndex < 0 || index >= FTaskDurations.size()) return;
    // A report that comes after the task's end changes nothing.
    if (FTaskRunning[index] == TaskEnded) return;
    FTaskRunning[index] = TaskRunning;
    FTaskReached[index] = std::max<int64_t>(info.CurrentDuration, 0);
    FTaskTotals[index] = info.TotalDuration;
    ShowCurrentFile();
    const int rowIndex = JoinMode ? -1 : FTaskRows[index];
    TStatusRow* row = rowIndex >= 0 && static_cast<size_t>(rowIndex) < Rows.size()
                          ? &Rows[static_cast<size_t>(rowIndex)]
                          : nullptr;
    if (row && info.TotalDuration > 0) {
        row->Percent = static_cast<int>(std::clamp<int64_t>(info.CurrentDuration * 100 / info.TotalDuration, 0, 100));
        row->Status = TRowStatus::Converting;
    } else if (row) {
        row->Percent = TStatusRow::PercentUnknown;
    }
    ShowRunProgress();
    const double elapsed = ElapsedDays();
    const int64_t reached = std::accumulate(FTaskReached.begin(), FTaskReached.end(), int64_t{0});
    const double estimated =
        EstimateRunTime(elapsed, FRun.RunTotalDuration, FRun.RunCompletedDuration, reached);
    Panel.Elapsed = FormatTimeSpan(elapsed);
    if (estimated >= 0) {
        Panel.Estimated = FormatTimeSpan(estimated);
        Panel.TimeLeft = FormatTimeSpan(estimated - elapsed);
    }
    if (row) FView.RowChanged(rowIndex);
    FView.PanelChanged();
}

void TConversionRunner::OnMainThread(const std::function<void()>& call) {
    IMainThreadDispatcher* dispatcher = FEncoder.Dispatcher();
    if (dispatcher && !dispatcher->IsMainThread())
        dispatcher->CallAndWait(call);
    else
        call();
}

std::vector<TJournalEntry*> TConversionRunner::TaskEntries(size_t task) {
    std::vector<TJournalEntry*> entries;
    if (!FJournal) return entries;
    const int row = task < FTaskRows.size() ? FTaskRows[task] : -1;
    for (size_t i = 0; i < FSourceEntries.size(); ++i)
        if (JoinMode || static_cast<int>(i) == row) entries.push_back(&FJournal->Record.Entries[FSourceEntries[i]]);
    return entries;
}

void TConversionRunner::SetRowEntry(size_t row, TJournalState state, const std::string& reason) {
    if (!FJournal || JoinMode || row >= FSourceEntries.size()) return;
    TJournalEntry& entry = FJournal->Record.Entries[FSourceEntries[row]];
    entry = {entry.Source, state, "", false, reason, 0, ""};
}

void TConversionRunner::SaveJournal() {
    if (!FJournal || FJournal->Save() || FJournalFailed) return;
    FJournalFailed = true;
    FView.LogLine("Cannot write the run's journal \"" + FJournal->Path() + "\": " + FJournal->Reason);
}

void TConversionRunner::TaskStarting(const void* sender) {
    // On the main thread inputs are opened while tasks are built; on a worker a task is starting.
    IMainThreadDispatcher* dispatcher = FEncoder.Dispatcher();
    if (!FJournal || !dispatcher || dispatcher->IsMainThread()) return;
    dispatcher->CallAndWait([&] { MarkTaskRunning(sender); });
}

void TConversionRunner::MarkTaskRunning(const void* task) {
    for (int i = 0; i < FEncoder.TaskCount(); ++i) {
        const TFFmpeg& t = FEncoder.Task(i);
        if (&t != task || t.OutputCount() < 1) continue;
        const std::string& output = t.StoredOutputOptions(0).FileName;
        // Only a file that is not there yet becomes the run's own once the task creates it.
        const bool owned = !PathTaken(output);
        bool changed = false;
        for (TJournalEntry* entry : TaskEntries(static_cast<size_t>(i)))
            if (entry->State == TJournalState::Waiting) {
                *entry = {entry->Source, TJournalState::Running, output, owned, "", 0, ""};
                changed = true;
            }
        if (changed) SaveJournal();
        return;
    }
}

void TConversionRunner::FFEncoderTerminate(const TTerminateInfo& info) {
    if (info.TaskIndex >= 0) {
        OnMainThread([&] { HandleTaskEnd(info); });
        return;
    }
    OnMainThread([&] { FinishRun(); });
}

void TConversionRunner::HandleTaskEnd(const TTerminateInfo& info) {
    const auto index = static_cast<size_t>(info.TaskIndex);
    const int rowIndex = index < FTaskRows.size() ? FTaskRows[index] : -1;
    TStatusRow* row = !JoinMode && rowIndex >= 0 ? &Rows[static_cast<size_t>(rowIndex)] : nullptr;
    if (index < FTaskReached.size()) FTaskReached[index] = 0;
    if (index < FTaskRunning.size()) FTaskRunning[index] = TaskEnded;
    ShowCurrentFile();
    if (info.Finished) {
        ++FRun.RunSucceeded;
        if (index < FTaskDurations.size()) FRun.RunCompletedDuration += FTaskDurations[index];
        if (row) {
            row->Percent = 100;
            row->Status = TRowStatus::Finish;
        }
    } else if (row) {
        row->Status = TRowStatus::Failed;
    }
    if (info.Failed) {
        if (row)
            AddError(rowIndex + 1, AddTrailingBackslash(row->Path) + row->Name, info.ErrorMessage);
        else if (JoinMode && !Rows.empty())
            AddError(FJoinPosition, Rows.front().Path, info.ErrorMessage, FJoinLabel);
    }
    // A stopped task stays running in the journal: its output is partial.
    if (info.Finished || info.Failed) {
        const std::string output =
            static_cast<int>(index) < FEncoder.TaskCount() && FEncoder.Task(static_cast<int>(index)).OutputCount() > 0
                ? FEncoder.Task(static_cast<int>(index)).StoredOutputOptions(0).FileName
                : "";
        for (TJournalEntry* entry : TaskEntries(index))
            *entry = info.Finished ? TJournalEntry{entry->Source, TJournalState::Done, output, false, "", 0, ""}
                                   : TJournalEntry{entry->Source, TJournalState::Failed, "", false, info.ErrorMessage, 0, ""};
        SaveJournal();
    }
    ShowRunProgress();
    if (FRun.RunHandledTasks + 1 >= FEncoder.TaskCount()) {
        // The last task's end: nothing is left to wait for, whatever the last estimate said.
        Panel.Elapsed = Panel.Estimated = FormatTimeSpan(ElapsedDays());
        Panel.TimeLeft = FormatTimeSpan(0);
    }
    if (row) FView.RowChanged(rowIndex);
    FView.PanelChanged();
    ++FRun.RunHandledTasks;
}

void TConversionRunner::FinishRun() {
    FEncoder.ClearTasks();
    // Ended, failed or cancelled: nothing is left to resume.
    if (FJournal && !KeepJournal) FJournal->Remove();
    FJournal = nullptr;
    Panel.CurrentFile = "...";
    Panel.Progress = "0%";
    Panel.ProgressBar = 0;
    FView.PanelChanged();
    FEnded = true;
    FRunIdle.Set();
    FView.ConversionFinished();
}

double TConversionRunner::ElapsedDays() const {
    const double now = Now();
    return now - FRun.RunStartTime - FPausedDays - (FPauseStart >= 0 ? now - FPauseStart : 0);
}

void TConversionRunner::SetPaused(bool paused) {
    if (paused == Paused()) return;
    if (paused) {
        FPauseStart = Now();
    } else {
        FPausedDays += Now() - FPauseStart;
        FPauseStart = -1;
    }
    FEncoder.SetPaused(paused);
}

void TConversionRunner::Cancel() {
    FEncoder.Stop(true);
}

} // namespace mw
