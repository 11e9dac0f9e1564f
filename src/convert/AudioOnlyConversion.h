// "Audio only": the sound of a downloaded file turned by the engine into MP3, M4A or Opus with the
// format's default preset of the catalogue (the conversion run of one file, into a new folder of
// its own, so that no name there can be taken by anything else).
//
// Threading: main thread; the encoder's end arrives there through the dispatcher.
#pragma once

#include "app/UserSettings.h"
#include "convert/ConversionRun.h"

#include <functional>
#include <memory>
#include <string>

namespace mw {

// The audio formats of the catalogue "Audio only" saves, in the numbering of TAudioOnlyFormat.
int AudioOnlyCatalogueFormat(uint8_t audioOnlyFormat);

class TAudioOnlyConversion : private IConversionView {
  public:
    // The output path ("" when it failed) and the reason of a failure.
    using TDone = std::function<void(const std::string& output, const std::string& error)>;
    explicit TAudioOnlyConversion(TFFEncoder& encoder) : FEncoder(encoder) {}
    ~TAudioOnlyConversion() override;
    // Converts `from` into `folder`, a new empty folder of the caller's (the output is the one file
    // there). `done` runs once, on the main thread, possibly before Start returns.
    void Start(const std::string& from, uint8_t audioOnlyFormat, const std::string& folder, TDone done);
    void Cancel();

  private:
    void LogLine(const std::string& text) override { FLastLine = text; }
    void ConversionFinished() override;

    TFFEncoder& FEncoder;
    TUserSettings FSettings;
    TConversionRun FRun;
    std::unique_ptr<TConversionRunner> FRunner;
    std::string FFolder, FLastLine;
    TDone FDone;
};

} // namespace mw
