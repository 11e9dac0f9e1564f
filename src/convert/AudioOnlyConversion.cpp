#include "convert/AudioOnlyConversion.h"

#include "app/UtilFuncs.h"
#include "convert/SourceFiles.h"
#include "presets/PresetCatalogue.h"

#include <array>
#include <dirent.h>
#include <utility>

namespace mw {

namespace {

// MP3, M4A and Opus of the audio class.
constexpr std::array<int, AudioOnlyFormatCount> CatalogueFormats = {1, 5, 8};

// The one file the conversion made in its folder; "" when there is none.
std::string OnlyFileIn(const std::string& folder) {
    std::string found;
    DIR* d = ::opendir(folder.c_str());
    while (dirent* e = d ? ::readdir(d) : nullptr) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") found = found.empty() ? AddTrailingBackslash(folder) + name : "\n";
    }
    if (d) ::closedir(d);
    return found == "\n" ? "" : found;
}

} // namespace

int AudioOnlyCatalogueFormat(uint8_t audioOnlyFormat) {
    return CatalogueFormats[audioOnlyFormat < CatalogueFormats.size() ? audioOnlyFormat : size_t{afMP3}];
}

TAudioOnlyConversion::~TAudioOnlyConversion() {
    FDone = nullptr;
    FRunner.reset();
}

void TAudioOnlyConversion::Start(const std::string& from, uint8_t audioOnlyFormat, const std::string& folder,
                                 TDone done) {
    FDone = std::move(done);
    FFolder = folder;
    FLastLine.clear();
    // The format's default preset; its own settings copy, never the user's.
    FSettings = TUserSettings{};
    FSettings.OutputSelection.OutputFormatClass = fcAudio;
    FSettings.OutputSelection.OutputAudioFormat =
        static_cast<uint8_t>(AudioOnlyCatalogueFormat(audioOnlyFormat));
    FSettings.OutputFileDir = AddTrailingBackslash(folder);
    FRun = TConversionRun{};
    IConversionView& view = *this; // the run reports to this object only
    FRunner = std::make_unique<TConversionRunner>(FEncoder, FSettings, FRun, view);
    TSourceFile source;
    source.FullName = from;
    FRunner->StartConversionRun({source});
}

void TAudioOnlyConversion::Cancel() {
    if (FRunner && !FRunner->Ended()) FRunner->Cancel();
}

void TAudioOnlyConversion::ConversionFinished() {
    if (!FDone) return;
    const std::string output = FRun.RunSucceeded == 1 ? OnlyFileIn(FFolder) : "";
    std::string error;
    if (output.empty())
        error = !FRun.RunErrors.empty() ? FRun.RunErrors.front()
                : !FLastLine.empty()    ? FLastLine
                                        : "The sound could not be converted.";
    std::exchange(FDone, nullptr)(output, error);
}

} // namespace mw
