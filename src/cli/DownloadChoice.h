// The download command's choice beyond the road: --quality, --audio-format, --audio-language and
// --cookies-from-browser (a table of options, and the flag --record-live, each checking its value), their defaults from the
// desktop's settings, their record in the run's journal, and the engine that turns "audio only"
// downloads into the chosen format.
#pragma once

#include "app/Dispatcher.h"
#include "app/RunJournal.h"
#include "app/UserSettings.h"
#include "cli/Cli.h"
#include "convert/AudioOnlyConversion.h"
#include "download/DownloadRunner.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mw::cli {

struct TDownloadChoice {
    std::optional<std::string> Quality; // a word of --quality
    std::optional<uint8_t> AudioFormat, Cookies;
    std::optional<std::string> AudioLanguage; // "" for the original track
    std::optional<bool> RecordLive;           // --record-live
};

// An option of the choice at args[i] with its value (i moves past it): 1 taken, 0 when args[i] is
// none of them, -1 with the error for a missing or wrong value.
int TakeDownloadChoiceOption(const TCliArgs& args, size_t& i, TDownloadChoice& choice, std::string& error);
// The run's choice: the desktop's settings (read only, never written), then the options.
void ApplyDownloadChoice(const TDownloadChoice& choice, TUserSettings& settings);
// The options given, as their words, into a journal's choice, and back (words no longer valid are
// left out: the desktop's default holds).
void RecordDownloadChoice(const TDownloadChoice& choice, TRunJournal& journal);
void RestoreDownloadChoice(const TRunJournal& journal, TDownloadChoice& choice);

// The engine that converts the sound of "audio only" downloads; the dispatcher is the engine's
// main thread from Attach until the host goes.
class TAudioOnlyHost {
  public:
    ~TAudioOnlyHost();
    // False (with the libraries' message printed) when the engine cannot be loaded.
    bool Attach(TDownloadRunner& runner, IMainThreadDispatcher& dispatcher);

  private:
    std::unique_ptr<TFFEncoder> FEncoder;
    std::unique_ptr<TAudioOnlyConversion> FConversion;
};

} // namespace mw::cli
