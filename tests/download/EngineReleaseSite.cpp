#include "EngineReleaseSite.h"

#include "download/EngineFiles.h"
#include "download/EngineManager.h"
#include "download/ExtractorProcess.h"
#include "download/ExtractorProgram.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace mw::test {

namespace {

TProcessOutcome Gpg(const std::string& gpg, const std::string& home, std::vector<std::string> args) {
    std::vector<std::string> argv = {gpg, "--homedir", home, "--batch", "--pinentry-mode", "loopback",
                                     "--passphrase", ""};
    argv.insert(argv.end(), args.begin(), args.end());
    TProcessLimits limits;
    limits.TimeLimitMs = 60000;
    return RunProgram(argv, limits);
}

} // namespace

const TTestSigningKeys& TTestSigningKeys::Get() {
    static TTestSigningKeys keys = [] {
        TTestSigningKeys k;
        k.FGpg = FindProgramOnPath("gpg");
        if (k.FGpg.empty()) {
            k.Why = "gpg is not installed";
            return k;
        }
        k.FHome = std::make_unique<TTempDir>();
        const std::string home = k.FHome->Path() + "g";
        std::filesystem::create_directories(home);
        std::filesystem::permissions(home, std::filesystem::perms::owner_all);
        for (const std::string which : {"A", "B"}) {
            const std::string uid = "Engine test " + which + " <" + which + "@test.invalid>";
            const TProcessOutcome made = Gpg(k.FGpg, home, {"--quick-gen-key", uid, "ed25519", "sign", "never"});
            const TProcessOutcome exported = Gpg(k.FGpg, home, {"--armor", "--export", "=" + uid});
            if (!made.Succeeded() || !exported.Succeeded() || exported.Stdout.empty()) {
                k.Why = "gpg could not make a key: " + made.Stderr + exported.Stderr;
                return k;
            }
            (which == "A" ? k.KeyA : k.KeyB) = k.FHome->Write("key" + which + ".asc", exported.Stdout);
        }
        return k;
    }();
    return keys;
}

TTestSigningKeys::~TTestSigningKeys() {
    if (!FHome) return;
    TProcessLimits limits;
    limits.TimeLimitMs = 10000;
    RunProgram({"gpgconf", "--homedir", FHome->Path() + "g", "--kill", "gpg-agent"}, limits);
}

std::string TTestSigningKeys::Sign(const std::string& data, const std::string& which) const {
    static int n = 0;
    const std::string home = FHome->Path() + "g";
    const std::string in = FHome->Write("data" + std::to_string(++n), data);
    const std::string out = in + ".sig";
    const TProcessOutcome signedIt = Gpg(FGpg, home,
                                         {"--yes", "--local-user", which + "@test.invalid", "--detach-sign",
                                          "--output", out, in});
    if (!signedIt.Succeeded()) return "";
    std::ifstream f(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string DateVersion(int daysAgo, std::time_t now) {
    const std::time_t t = now - static_cast<std::time_t>(daysAgo) * 24 * 3600;
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

std::string StandInExtractor(const std::string& version, const std::string& markerFile, const std::string& argsFile) {
    std::string s = "#!/bin/sh\n";
    if (!markerFile.empty()) s += "touch '" + markerFile + "'\n";
    s += "if [ \"$1\" = --version ]; then echo '" + version + "'; exit 0; fi\n";
    if (!argsFile.empty()) s += "printf '%s\\n' \"$@\" >> '" + argsFile + "'\n";
    s += "echo 'ERROR: the stand-in engine downloads nothing' >&2\nexit 1\n";
    return s;
}

std::string FormatsGoneEngine(const std::string& version, const std::string& argsFile) {
    return "#!/bin/sh\nif [ \"$1\" = --version ]; then echo '" + version + "'; exit 0; fi\n"
           "printf '%s\\n' \"$@\" >> '" + argsFile + "'\n"
           "echo 'ERROR: [youtube] x: Requested format is not available. Use --list-formats' >&2\nexit 1\n";
}

std::string WorkingEngine(const std::string& version) {
    const std::string answer = "{\"title\":\"Stand-in\",\"formats\":[{\"format_id\":\"18\",\"protocol\":\"https\","
                               "\"vcodec\":\"avc1\",\"acodec\":\"mp4a.40.2\",\"height\":360}]}";
    return "#!/bin/sh\ncase \"$1\" in --version) echo '" + version + "'; exit 0;; esac\n"
           "for a in \"$@\"; do [ \"$a\" = -J ] && { echo '" + answer + "'; exit 0; }; done\n"
           "out=''; prev=''; for a in \"$@\"; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
           "printf 'data' > \"$out\"\necho \"$out\"\n";
}

std::string StandInRuntime(const std::string& version) {
    return "#!/bin/sh\necho 'deno " + version + " (stable, release, x86_64-unknown-linux-gnu)'\n";
}

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& members) {
    std::vector<char> buf(1 << 20);
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, buf.data(), buf.size(), &used);
    for (const auto& [name, content] : members) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0755);
        archive_entry_set_size(e, static_cast<la_int64_t>(content.size()));
        archive_write_header(a, e);
        archive_write_data(a, content.data(), content.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return std::string(buf.data(), used);
}

std::string Sha256Hex(const std::string& data) {
    TTempDir dir;
    return FileSha256(dir.Write("f", data));
}

std::string TEngineReleaseSite::AssetTarget() {
    return "/rel/" + EngineAssetName();
}

std::string TEngineReleaseSite::RuntimeTarget() {
    return "/deno/" + RuntimeAssetName();
}

void TEngineReleaseSite::Publish(const TEngineRelease& release) {
    const TTestSigningKeys& keys = TTestSigningKeys::Get();
    const std::string zip = MakeZip({{"deno", release.Runtime}});
    const std::string sums = Sha256Hex("other") + "  yt-dlp.exe\n" + Sha256Hex(release.Extractor) + "  " +
                             EngineAssetName() + "\n";
    const auto set = [&](const std::string& target, const std::string& body) {
        TFakeResponse r;
        r.Body = body;
        Site.Set(target, r);
    };
    set(AssetTarget(), release.Extractor);
    set("/rel/SHA2-256SUMS", sums);
    set("/rel/SHA2-256SUMS.sig", release.SignedBy.empty() ? std::string(300, 'x') : keys.Sign(sums, release.SignedBy));
    set(RuntimeTarget(), zip);
    set(RuntimeTarget() + ".sha256sum", Sha256Hex(zip) + "  " + RuntimeAssetName() + "\n");
}

} // namespace mw::test
