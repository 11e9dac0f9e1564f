#include "app/UserSettings.h"

#include "app/ProfileFile.h"
#include "app/UtilFuncs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace mw {

uint8_t* TOutputSelection::FormatOfClass(int formatClass) {
    switch (formatClass) {
    case fcVideo:
        return &OutputVideoFormat;
    case fcDevice:
        return &OutputDeviceFormat;
    case fcAudio:
        return &OutputAudioFormat;
    default:
        return nullptr;
    }
}

const uint8_t* TOutputSelection::FormatOfClass(int formatClass) const {
    return const_cast<TOutputSelection*>(this)->FormatOfClass(formatClass);
}

int32_t* TOutputSelection::PresetOf(int formatClass, int format) {
    if (formatClass < 0 || formatClass >= FormatClassCount) return nullptr;
    if (format < 0 || format >= FormatCountOfClass[static_cast<size_t>(formatClass)]) return nullptr;
    return &Presets[static_cast<size_t>(formatClass)][static_cast<size_t>(format)];
}

const int32_t* TOutputSelection::PresetOf(int formatClass, int format) const {
    return const_cast<TOutputSelection*>(this)->PresetOf(formatClass, format);
}

namespace {

struct TPresetKey {
    const char* Key;
    uint8_t Class;
    uint8_t Format;
};

// File order: Audio, Video, Device; within Audio, M4A is stored before AAC.
constexpr TPresetKey PresetKeys[] = {
    {"OutputWAVPreset", fcAudio, 0},          {"OutputMP3Preset", fcAudio, 1},
    {"OutputWMAPreset", fcAudio, 2},          {"OutputOGGPreset", fcAudio, 3},
    {"OutputM4APreset", fcAudio, 5},          {"OutputAACPreset", fcAudio, 4},
    {"OutputFLACPreset", fcAudio, 6},         {"OutputMP2Preset", fcAudio, 7},
    {"OutputAVIPreset", fcVideo, 0},          {"OutputMP4Preset", fcVideo, 1},
    {"OutputFLVPreset", fcVideo, 2},          {"OutputSWFPreset", fcVideo, 3},
    {"OutputMPEGPreset", fcVideo, 4},         {"OutputRMPreset", fcVideo, 5},
    {"OutputWMVPreset", fcVideo, 6},          {"OutputMOVPreset", fcVideo, 7},
    {"Output3GPPreset", fcVideo, 8},          {"OutputiPodPreset", fcDevice, 0},
    {"OutputiPhonePreset", fcDevice, 1},      {"OutputAppleTVPreset", fcDevice, 2},
    {"OutputPSPPreset", fcDevice, 3},         {"OutputBlackBerryPreset", fcDevice, 4},
    {"OutputMobilePhonePreset", fcDevice, 5}, {"OutputiPadPreset", fcDevice, 6},
    {"OutputAndroidPreset", fcDevice, 7},     {"OutputMKVPreset", fcVideo, 9},
    {"OutputWebMPreset", fcVideo, 10},        {"OutputTVPreset", fcDevice, 8},
    {"OutputOpusPreset", fcAudio, 8},
};

constexpr const char* QualityKeys[12] = {"PreferYouTube1",  "PreferYouTube2",  "PreferYouTube3",
                                         "PreferYouTube4",  "PreferYouTube5",  "PreferYouTube6",
                                         "PreferYouTube7",  "PreferYouTube18", "PreferYouTube9",
                                         "PreferYouTube10", "PreferYouTube11", "PreferYouTube12"};
constexpr size_t SiteQualitySlots = 8; // keys of the older slots, in their place in the file

// One walk over the keys in file order, shared by reading and writing so the two cannot drift.
template <typename Visitor> void VisitSettings(TUserSettings& s, Visitor&& v) {
    v.Text("LastOpenDir", s.LastOpenDir);
    v.Text("OutputFileDir", s.OutputFileDir);
    v.Text("OutputURLDir", s.OutputURLDir);
    v.Byte("OutputFormatClass", s.OutputSelection.OutputFormatClass, FormatClassCount);
    v.Byte("OutputAudioFormat", s.OutputSelection.OutputAudioFormat, FormatCountOfClass[fcAudio]);
    v.Byte("OutputVideoFormat", s.OutputSelection.OutputVideoFormat, FormatCountOfClass[fcVideo]);
    v.Byte("OutputDeviceFormat", s.OutputSelection.OutputDeviceFormat, FormatCountOfClass[fcDevice]);
    for (const TPresetKey& k : PresetKeys)
        v.Int(k.Key, *s.OutputSelection.PresetOf(k.Class, k.Format));
    v.Bool("PlayASoundWhenFinished", s.PlayASoundWhenFinished);
    v.Bool("ShutDownWhenFinished", s.ShutDownWhenFinished);
    v.Bool("PreferYouTubeQuality", s.PreferYouTubeQuality);
    for (size_t i = 0; i < SiteQualitySlots; ++i)
        v.Byte(QualityKeys[i], s.PreferYouTube[i], static_cast<int>(DefaultQualityOrder.size()));
    v.Byte("DownloadEngine", s.DownloadEngine, deExtractor + 1);
    v.Text("ExtractorPath", s.ExtractorPath);
    v.Bool("EngineKeepCurrent", s.EngineKeepCurrent);
    v.Bounded("EngineChannel", s.EngineChannel, 0, 1);
    v.Bool("EngineAsked", s.EngineAsked);
    v.Bounded("ParallelTasks", s.ParallelTasks, 0, MaxParallelTasks);
    v.OneOf("LoudnessTarget", s.LoudnessTarget, LoudnessTargets);
    for (size_t i = SiteQualitySlots; i < DefaultQualityOrder.size(); ++i)
        v.Byte(QualityKeys[i], s.PreferYouTube[i], static_cast<int>(DefaultQualityOrder.size()));
    v.Tag("AudioLanguage", s.AudioLanguage);
    v.Byte("CookiesFromBrowser", s.CookiesFromBrowser, static_cast<int>(CookieBrowsers.size()));
    v.Bool("AudioOnly", s.AudioOnly);
    v.Byte("AudioOnlyFormat", s.AudioOnlyFormat, AudioOnlyFormatCount);
    v.Bool("WaitForUpcoming", s.WaitForUpcoming);
    v.Bounded("DownloadAtOnce", s.DownloadAtOnce, 1, MaxDownloadsAtOnce);
    v.Bool("RecordLive", s.RecordLive);
}

struct TReader {
    const TProfileFile& F;
    std::vector<std::string>* Notes;
    void Text(const char* key, std::string& value) { value = F.ReadString(SettingsSection, key, value); }
    void Int(const char* key, int32_t& value) { value = F.ReadInteger(SettingsSection, key, value); }
    // The stored byte (the low byte, as the store keeps it); outside 0..count-1 (a class or format
    // nobody offers) it is read as the default.
    void Byte(const char* key, uint8_t& value, int count) {
        const int32_t stored = F.ReadInteger(SettingsSection, key, value);
        if (static_cast<uint8_t>(stored) < count) {
            value = static_cast<uint8_t>(stored);
            return;
        }
        Note(key, stored, value);
    }
    void Bool(const char* key, bool& value) { value = F.ReadBool(SettingsSection, key, value); }
    // A language tag; anything else reads as "" (the original language), with a log line.
    void Tag(const char* key, std::string& value) {
        const std::string stored = F.ReadString(SettingsSection, key, value);
        if (IsLanguageTag(stored) || stored.empty()) {
            value = stored;
        } else {
            value.clear();
            if (Notes)
                Notes->push_back(std::string("Settings: ") + key +
                                 " is not a language tag; the original language is used");
        }
    }
    void Bounded(const char* key, int32_t& value, int32_t low, int32_t high) {
        const int32_t stored = F.ReadInteger(SettingsSection, key, value);
        value = std::clamp(stored, low, high);
        if (value != stored) Note(key, stored, value);
    }
    void Note(const char* key, int32_t stored, int32_t used) {
        if (Notes)
            Notes->push_back(std::string("Settings: ") + key + "=" + std::to_string(stored) +
                             " is out of its range; " + std::to_string(used) + " is used");
    }
    template <size_t N> void OneOf(const char* key, int32_t& value, const std::array<int32_t, N>& allowed) {
        const int32_t read = F.ReadInteger(SettingsSection, key, value);
        value = std::find(allowed.begin(), allowed.end(), read) != allowed.end() ? read : allowed[0];
    }
};

struct TWriter {
    TProfileFile& F;
    // The first refused value; the other keys are still saved.
    std::string Refused;
    void Text(const char* key, const std::string& value) {
        try {
            F.WriteString(SettingsSection, key, value);
        } catch (const EProfileValueError& e) {
            if (Refused.empty()) Refused = e.what();
        }
    }
    void Int(const char* key, int32_t value) { F.WriteInteger(SettingsSection, key, value); }
    void Byte(const char* key, uint8_t value, int) { F.WriteInteger(SettingsSection, key, value); }
    void Bool(const char* key, bool value) { F.WriteBool(SettingsSection, key, value); }
    void Tag(const char* key, const std::string& value) {
        F.WriteString(SettingsSection, key, IsLanguageTag(value) ? value : std::string());
    }
    void Bounded(const char* key, int32_t value, int32_t low, int32_t high) {
        F.WriteInteger(SettingsSection, key, std::clamp(value, low, high));
    }
    template <size_t N> void OneOf(const char* key, int32_t value, const std::array<int32_t, N>& allowed) {
        F.WriteInteger(SettingsSection, key,
                       std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value
                                                                                         : allowed[0]);
    }
};

} // namespace

bool IsLanguageTag(const std::string& tag) {
    return !tag.empty() && tag.size() <= MaxLanguageTagBytes &&
           std::all_of(tag.begin(), tag.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
           });
}

std::string FormSettingsFolder(const std::string& title) {
    // A fresh account has no configuration folder yet; without it nothing could be kept.
    ForceDirectories(GetShellFolderPath("AppData"));
    const std::string appData = AddTrailingBackslash(GetShellFolderPath("AppData"));
    std::string name = title;
    for (char& c : name)
        if (c == '/') c = ' ';
    const std::string candidate = AddTrailingBackslash(appData + name);
    if (DirectoryExists(candidate) || ::mkdir(candidate.c_str(), 0700) == 0) return candidate;
    return appData;
}

std::string SettingsFilePath(const std::string& settingsFolder) {
    return AddTrailingBackslash(settingsFolder) + SettingsFileNameOnly;
}

TUserSettings DefaultUserSettings(const TProductConfig& config) {
    TUserSettings s;
    if (config.DefaultClass >= 0 && config.DefaultClass < FormatClassCount)
        s.OutputSelection.OutputFormatClass = static_cast<uint8_t>(config.DefaultClass);
    s.OutputSelection.OutputVideoFormat = config.DefaultVideo;
    s.OutputSelection.OutputDeviceFormat = config.DefaultDevice;
    s.OutputSelection.OutputAudioFormat = config.DefaultAudio;
    s.LastOpenDir = GetShellFolderPath("Personal");
    s.OutputFileDir = DefaultOutputFolder(s.OutputSelection.OutputFormatClass);
    s.OutputURLDir = GetShellFolderPath("Downloads");
    return s;
}

std::string DefaultOutputFolder(int formatClass) {
    return GetShellFolderPath(formatClass == fcAudio ? "Music" : "Videos");
}

bool LoadUserSettings(TUserSettings& settings, const std::string& file, TSettingsNotes* notes) {
    TProfileFile f(file);
    if (!f.ReadError().empty()) {
        // The user's file is kept whole under a name of its own; the defaults go to a new file.
        std::string aside;
        for (int n = 1; n <= 99 && aside.empty(); ++n) {
            const std::string candidate = file + ".unreadable" + (n > 1 ? "(" + std::to_string(n) + ")" : "");
            if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
                aside = candidate;
            else if (errno != EEXIST)
                break;
        }
        const std::string text = "The settings file \"" + file + "\" cannot be read whole (" + f.ReadError() + "); " +
                                 (aside.empty() ? "it is left as it is and the settings are not saved"
                                                : "it was set aside as \"" + aside + "\"") +
                                 ". The default settings are used.";
        if (notes) {
            notes->LogLines.push_back(text);
            notes->Notice = text;
        }
        if (aside.empty()) return true; // the file stays; writing it is refused (its reader says why)
        SaveUserSettings(settings, file);
        return false;
    }
    if (!f.Exists()) {
        SaveUserSettings(settings, file);
        return false;
    }
    VisitSettings(settings, TReader{f, notes ? &notes->LogLines : nullptr});
    return true;
}

bool ReadUserSettings(TUserSettings& settings, const std::string& file, TSettingsNotes* notes) {
    TProfileFile f(file);
    if (!f.ReadError().empty() || !f.Exists()) return false;
    VisitSettings(settings, TReader{f, notes ? &notes->LogLines : nullptr});
    return true;
}

void SaveUserSettings(const TUserSettings& settings, const std::string& file) {
    TProfileFile f(file);
    TWriter writer{f, {}};
    VisitSettings(const_cast<TUserSettings&>(settings), writer);
    f.UpdateFile();
    if (!writer.Refused.empty()) throw EProfileValueError(writer.Refused);
}

} // namespace mw
