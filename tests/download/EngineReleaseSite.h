// A stand-in of the download engine's release locations on the loopback fake site: stand-in
// programs (shell scripts answering --version), the runtime's zip, checksum lists and a
// SHA2-256SUMS signed by a key made at test time in a temporary GNUPGHOME.
#pragma once

#include "FakeVideoSite.h"
#include "TempDir.h"

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mw::test {

// Two signing keys made once per test program ("A" signs releases, "B" is another key); their
// armored public keys as files. Empty Why() when they could be made.
struct TTestSigningKeys {
    std::string KeyA, KeyB; // paths of the armored public keys
    std::string Why;        // why there are none (gpg missing), for a skip
    bool Ok() const { return Why.empty(); }
    // A detached signature of data by key "A" or "B".
    std::string Sign(const std::string& data, const std::string& which) const;
    static const TTestSigningKeys& Get();
    TTestSigningKeys() = default;
    TTestSigningKeys(TTestSigningKeys&&) = default;
    ~TTestSigningKeys();

  private:
    std::unique_ptr<TTempDir> FHome;
    std::string FGpg;
};

// The date version of the day `daysAgo` before now ("2026.12.03").
std::string DateVersion(int daysAgo, std::time_t now = std::time(nullptr));
// A stand-in engine: answers --version with `version`; any other run appends its arguments to
// argsFile (when given) and fails. markerFile, when given, is created at any run at all.
std::string StandInExtractor(const std::string& version, const std::string& markerFile = "",
                             const std::string& argsFile = "");
// A stand-in engine whose every link fails as a site change looks to an older engine (formats
// gone); it appends its arguments to argsFile.
std::string FormatsGoneEngine(const std::string& version, const std::string& argsFile);
// A stand-in engine that reads any link (title "Stand-in", one 360p mp4) and saves "data" where told.
std::string WorkingEngine(const std::string& version);
// A stand-in runtime answering "deno VERSION ...".
std::string StandInRuntime(const std::string& version);
// A zip holding the given members (name -> content, mode 0755).
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& members);
std::string Sha256Hex(const std::string& data);

// One release as the server shows it; Publish puts every file in place, after which a test may
// replace any of them on the site.
struct TEngineRelease {
    std::string Extractor;                          // the asset's bytes
    std::string Runtime = StandInRuntime("2.5.1");  // the program inside the zip
    std::string SignedBy = "A";
};

class TEngineReleaseSite {
  public:
    TFakeVideoSite Site;
    void Publish(const TEngineRelease& release);
    std::string ReleaseURL() const { return Site.URL("/rel"); }
    std::string RuntimeURL() const { return Site.URL("/deno"); }
    static std::string AssetTarget();   // /rel/yt-dlp_linux
    static std::string RuntimeTarget(); // /deno/deno-...zip
};

} // namespace mw::test
