#include "cli/DownloadChoice.h"

#include "app/UtilFuncs.h"
#include "download/ExtractorProgram.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace mw::cli {

namespace {

// The words of --quality: the lines of the highest quality wanted (0: the best available).
constexpr struct {
    const char* Word;
    int Lines;
} QualityWords[] = {{"best", 0},  {"2160", 2160}, {"1440", 1440}, {"1080", 1080},
                    {"720", 720}, {"480", 480},   {"360", 360},   {"audio", -1}};

template <typename T, size_t N, typename Key> const T* FindWord(const T (&table)[N], const Key& key) {
    const auto* found =
        std::find_if(std::begin(table), std::end(table), [&](const T& row) { return key(row); });
    return found == std::end(table) ? nullptr : found;
}

bool ApplyQuality(const std::string& value, TDownloadChoice& choice, std::string& error) {
    if (!FindWord(QualityWords, [&](const auto& q) { return value == q.Word; })) {
        error = "--quality takes best, 2160, 1440, 1080, 720, 480, 360 or audio, not '" + value + "'";
        return false;
    }
    choice.Quality = value;
    return true;
}
bool ApplyAudioFormat(const std::string& value, TDownloadChoice& choice, std::string& error) {
    for (size_t i = 0; i < AudioOnlyFormats.size(); ++i)
        if (value == AudioOnlyFormats[i].Word) {
            choice.AudioFormat = static_cast<uint8_t>(i);
            return true;
        }
    error = "--audio-format takes mp3, m4a or opus, not '" + value + "'";
    return false;
}
bool ApplyAudioLanguage(const std::string& value, TDownloadChoice& choice, std::string& error) {
    if (value == "original") {
        choice.AudioLanguage = "";
        return true;
    }
    if (!IsLanguageTag(value)) {
        error = "--audio-language takes original or a language tag (en, pt-BR), not '" +
                EscapeProgramText(value, 200) + "'";
        return false;
    }
    choice.AudioLanguage = value;
    return true;
}
// Only a browser of the table is ever passed to the engine.
bool ApplyCookies(const std::string& value, TDownloadChoice& choice, std::string& error) {
    for (size_t i = 0; i < CookieBrowsers.size(); ++i)
        if (value == (i == 0 ? "none" : CookieBrowsers[i])) {
            choice.Cookies = static_cast<uint8_t>(i);
            return true;
        }
    error =
        "--cookies-from-browser takes none, firefox, chromium, chrome, brave, edge, opera or vivaldi, not '" +
        EscapeProgramText(value, 200) + "'";
    return false;
}

// The options of the download's choice that take a value; each checks and stores its own.
constexpr struct {
    const char* Name;
    bool (*Apply)(const std::string& value, TDownloadChoice& choice, std::string& error);
} ChoiceOptions[] = {{"--quality", ApplyQuality},
                     {"--audio-format", ApplyAudioFormat},
                     {"--audio-language", ApplyAudioLanguage},
                     {"--cookies-from-browser", ApplyCookies}};

constexpr const char* RecordLiveOption = "--record-live";

// The journal's name of an option's value: its letters ("audioformat" for --audio-format).
std::string ChoiceName(const char* option) {
    std::string name;
    for (const char* c = option; *c; ++c)
        if (*c != '-') name += *c;
    return name;
}

} // namespace

void ApplyDownloadChoice(const TDownloadChoice& choice, TUserSettings& settings) {
    TUserSettings desktop;
    ReadUserSettings(desktop, SettingsFilePath(CliSettingsFolder()));
    settings.PreferYouTube = desktop.PreferYouTube;
    settings.AudioLanguage = choice.AudioLanguage.value_or(desktop.AudioLanguage);
    settings.CookiesFromBrowser = choice.Cookies.value_or(desktop.CookiesFromBrowser);
    settings.AudioOnlyFormat = choice.AudioFormat.value_or(desktop.AudioOnlyFormat);
    settings.AudioOnly = desktop.AudioOnly;
    settings.WaitForUpcoming = desktop.WaitForUpcoming;
    settings.DownloadAtOnce = desktop.DownloadAtOnce;
    settings.RecordLive = choice.RecordLive.value_or(desktop.RecordLive);
    if (!choice.Quality) return;
    const auto* q = FindWord(QualityWords, [&](const auto& row) { return *choice.Quality == row.Word; });
    settings.AudioOnly = q && q->Lines < 0;
    if (q && q->Lines >= 0) settings.PreferYouTube = OrderUpTo(q->Lines);
}

int TakeDownloadChoiceOption(const TCliArgs& args, size_t& i, TDownloadChoice& choice, std::string& error) {
    const std::string& a = args[i];
    if (a == RecordLiveOption) {
        choice.RecordLive = true;
        return 1;
    }
    const auto* option = FindWord(ChoiceOptions, [&](const auto& o) { return a == o.Name; });
    if (!option) return 0;
    if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return -1;
    }
    return option->Apply(args[++i], choice, error) ? 1 : -1;
}

void RecordDownloadChoice(const TDownloadChoice& choice, TRunJournal& journal) {
    const std::optional<std::string> words[] = {
        choice.Quality,
        choice.AudioFormat ? std::optional<std::string>(AudioOnlyFormats[*choice.AudioFormat].Word)
                           : std::nullopt,
        choice.AudioLanguage
            ? std::optional<std::string>(choice.AudioLanguage->empty() ? "original" : *choice.AudioLanguage)
            : std::nullopt,
        choice.Cookies
            ? std::optional<std::string>(*choice.Cookies ? CookieBrowsers[*choice.Cookies] : "none")
            : std::nullopt};
    static_assert(std::size(words) == std::size(ChoiceOptions));
    for (size_t i = 0; i < std::size(words); ++i)
        if (words[i]) journal.SetChoice(ChoiceName(ChoiceOptions[i].Name), *words[i]);
    if (choice.RecordLive) journal.SetChoice(ChoiceName(RecordLiveOption), "1");
}

void RestoreDownloadChoice(const TRunJournal& journal, TDownloadChoice& choice) {
    std::string ignored;
    for (const auto& option : ChoiceOptions) {
        const std::string word = journal.ChoiceValue(ChoiceName(option.Name));
        if (!word.empty()) option.Apply(word, choice, ignored);
    }
    if (journal.ChoiceValue(ChoiceName(RecordLiveOption)) == "1") choice.RecordLive = true;
}

TAudioOnlyHost::~TAudioOnlyHost() {
    if (!FConversion) return;
    FConversion.reset();
    FEncoder.reset();
}

bool TAudioOnlyHost::Attach(TDownloadRunner& runner, IMainThreadDispatcher& dispatcher) {
    if (!LoadEngineLibraries()) return false;
    FEncoder = std::make_unique<TFFEncoder>(&dispatcher);
    FConversion = std::make_unique<TAudioOnlyConversion>(*FEncoder);
    runner.ConvertAudio = [this](const std::string& from, uint8_t format, const std::string& folder,
                                 TAudioOnlyConversion::TDone done) {
        FConversion->Start(from, format, folder, std::move(done));
    };
    return true;
}

} // namespace mw::cli
