// The user's remembered choices: folders, output selection, finishing options, quality order.
// Loaded once when the main window is created and saved once when it closes (GUI thread only).
#pragma once

#include "app/ProductConfig.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mw {

inline constexpr const char* SettingsFileNameOnly = "~system2.dat";
inline constexpr const char* SettingsSection = "System";

enum TFormatClass : uint8_t { fcVideo = 0, fcDevice = 1, fcAudio = 2 };
inline constexpr int FormatClassCount = 3;
// Formats per class: Video 11, Device 9, Audio 9.
inline constexpr std::array<int, FormatClassCount> FormatCountOfClass = {11, 9, 9};
inline constexpr int MaxFormatsPerClass = 11;

// Preset index used until the user chooses, per class and format number.
inline constexpr std::array<std::array<int32_t, MaxFormatsPerClass>, FormatClassCount> DefaultPresetIndex = {{
    {3, 3, 1, 1, 5, 1, 16, 7, 2, 2, 1}, // AVI MP4 FLV SWF MPEG RM WMV MOV 3GP MKV WebM
    {5, 1, 1, 1, 1, 1, 0, 0, 0},        // iPod iPhone AppleTV PSP BlackBerry MobilePhone iPad Android TV
    {3, 2, 1, 3, 3, 0, 5, 0, 1},        // WAV MP3 WMA OGG AAC M4A FLAC MP2 Opus
}};

// The output class, one format per class and one preset index per format.
struct TOutputSelection {
    uint8_t OutputFormatClass = fcVideo;
    uint8_t OutputVideoFormat = 0;
    uint8_t OutputDeviceFormat = 0;
    uint8_t OutputAudioFormat = 0;
    // [class][format number]; unused cells of the smaller classes stay 0.
    std::array<std::array<int32_t, MaxFormatsPerClass>, FormatClassCount> Presets = DefaultPresetIndex;

    // The stored format of a class; nullptr for a class outside 0..2.
    uint8_t* FormatOfClass(int formatClass);
    const uint8_t* FormatOfClass(int formatClass) const;
    // The preset index of a format; nullptr when class or format is outside its numbering.
    int32_t* PresetOf(int formatClass, int format);
    const int32_t* PresetOf(int formatClass, int format) const;
};

// The first eight are the site's format qualities; today's four (1440p, 2160p, 4320p, the best
// available) follow them.
inline constexpr std::array<uint8_t, 12> DefaultQualityOrder = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11};

// The browsers the download engine may read cookies from ("Cookies from"); 0 is none. The names
// are the engine's own words; nothing else is ever passed to it.
inline constexpr std::array<const char*, 8> CookieBrowsers = {"",      "firefox", "chromium", "chrome",
                                                              "brave", "edge",    "opera",    "vivaldi"};
// The formats an audio-only download is turned into.
enum TAudioOnlyFormat : uint8_t { afMP3 = 0, afM4A = 1, afOpus = 2, AudioOnlyFormatCount = 3 };
// The longest language tag kept for "Audio language" ("pt-BR", "zh-Hans"...).
inline constexpr size_t MaxLanguageTagBytes = 16;
// A language tag as the engine writes them: letters, digits and "-", at most MaxLanguageTagBytes.
bool IsLanguageTag(const std::string& tag);

// Which road downloads take: the extractor program when it is found (else the built-in road), the
// built-in road, or the extractor program. Other stored values count as automatic.
enum TDownloadEngine : uint8_t { deAutomatic = 0, deBuiltin = 1, deExtractor = 2 };

// Files a conversion run converts at once: 0 lets the run choose for this machine and preset.
// A stored value outside 0..MaxParallelTasks is read and written clamped to that range.
inline constexpr int32_t AutomaticParallelTasks = 0;
inline constexpr int32_t MaxParallelTasks = 16;

// Links the extractor road downloads at once ("Download [N] links at once").
inline constexpr int32_t MaxDownloadsAtOnce = 4;
inline constexpr int32_t DefaultDownloadsAtOnce = 2;

// The loudness targets offered: none, the web's and music's, broadcasting's. A stored value
// outside them is read as none.
inline constexpr int32_t NoLoudnessTarget = 0;
inline constexpr std::array<int32_t, 3> LoudnessTargets = {NoLoudnessTarget, -16, -23};

struct TUserSettings {
    std::string LastOpenDir;
    std::string OutputFileDir;
    std::string OutputURLDir;
    TOutputSelection OutputSelection;
    bool PlayASoundWhenFinished = false;
    bool ShutDownWhenFinished = false;
    bool PreferYouTubeQuality = true;
    // Quality codes in the user's order (keys PreferYouTube1..7 and PreferYouTube18, then today's
    // slots PreferYouTube9..12).
    std::array<uint8_t, 12> PreferYouTube = DefaultQualityOrder;
    uint8_t DownloadEngine = deAutomatic;
    // The extractor program; empty: looked for in ~/.local/bin, then on PATH.
    std::string ExtractorPath;
    // "Keep the download engine up to date": the program's own copy is checked at most once a day.
    bool EngineKeepCurrent = false;
    // The engine's release channel: 0 stable, 1 nightly.
    int32_t EngineChannel = 0;
    // The question about fetching the engine was asked (it is asked once).
    bool EngineAsked = false;
    int32_t ParallelTasks = AutomaticParallelTasks;
    // Sound evened out to this EBU R128 loudness (LUFS) or, at 0, left as it is.
    int32_t LoudnessTarget = NoLoudnessTarget;
    // Downloads: the audio track taken, "" for the video's original one, else a language tag.
    std::string AudioLanguage;
    // The browser whose cookies the download engine uses (an index of CookieBrowsers; 0: none).
    uint8_t CookiesFromBrowser = 0;
    // "Audio only": the best audio is downloaded and turned into AudioOnlyFormat.
    bool AudioOnly = false;
    uint8_t AudioOnlyFormat = afMP3;
    // A premiere or a live stream that has not begun: its row waits for the start (else it is skipped).
    bool WaitForUpcoming = false;
    int32_t DownloadAtOnce = DefaultDownloadsAtOnce;
    // A live stream is recorded until it is stopped (else it is refused).
    bool RecordLive = false;
};

// Folder = AppData + title with "/" made blanks; created one level below AppData (which is
// created with its parents when missing); AppData itself on failure.
std::string FormSettingsFolder(const std::string& title);
std::string SettingsFilePath(const std::string& settingsFolder);

// Start values before the file is read: the edition's defaults, the desktop's folders (the output
// folder of the default class, downloads to Downloads, the add dialog in the documents folder), the
// tables' defaults.
TUserSettings DefaultUserSettings(const TProductConfig& config);

// Where a class's outputs go unless the user chose a folder: Music for audio, else Videos.
std::string DefaultOutputFolder(int formatClass);

// What reading the settings found: lines for the log (values out of their range, read as the
// default or the nearest valid value) and, for a file that cannot be read whole, the notice.
struct TSettingsNotes {
    std::vector<std::string> LogLines;
    std::string Notice;
};

// Reads every key with the current value as its default; true when the file existed.
// A missing file gets the defaults written at once (EProfileWriteError when that fails). A file
// that cannot be read whole is renamed aside (never written over) and the defaults are used.
bool LoadUserSettings(TUserSettings& settings, const std::string& file, TSettingsNotes* notes = nullptr);
// Reads the keys of a file that can be read whole, and nothing else: no file is written, moved or
// made (for the command line, which takes the desktop's settings as its defaults). True when read.
bool ReadUserSettings(TUserSettings& settings, const std::string& file, TSettingsNotes* notes = nullptr);
// Writes every field in file order; throws EProfileWriteError when the file cannot be written.
// A text holding a line break is not written (its stored value stays): the other fields are saved,
// then EProfileValueError reports it.
void SaveUserSettings(const TUserSettings& settings, const std::string& file);

} // namespace mw
