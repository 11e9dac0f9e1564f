// The engine manager against a loopback stand-in of the release locations: a good install, the
// fault cases (each leaving the engine in use working and naming its reason, and nothing
// unverified ever run), roll-back, one update at a time, a full disk and a read-only folder;
// and the release texts' parsers.
#include "EngineReleaseSite.h"
#include "TempDir.h"

#include "download/EngineFiles.h"
#include "download/EngineManager.h"
#include "download/EngineRelease.h"
#include "download/EngineUpdateTask.h"
#include "download/ExtractorProcess.h"
#include "download/ExtractorProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <sys/file.h>
#include <unistd.h>

namespace mw {
namespace {

namespace fs = std::filesystem;
using test::TEngineRelease;

std::string VersionOf(const std::string& program) {
    TProcessLimits limits;
    limits.TimeLimitMs = 10000;
    const TProcessOutcome o = RunProgram({program, "--version"}, limits);
    return o.Succeeded() ? CleanExtractorVersion(o.Stdout) : "(does not run)";
}

class EngineManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::TTestSigningKeys::Get().Ok()) GTEST_SKIP() << test::TTestSigningKeys::Get().Why;
        Manager = MakeManager();
    }
    std::unique_ptr<TEngineManager> MakeManager() const {
        auto m = std::make_unique<TEngineManager>(Folder());
        m->Sources.ReleaseURL = Release.ReleaseURL();
        m->Sources.NightlyURL = Release.ReleaseURL();
        m->Sources.RuntimeURL = Release.RuntimeURL();
        m->Sources.Keyring = test::TTestSigningKeys::Get().KeyA;
        m->Limits.VersionTimeLimitMs = 10000;
        return m;
    }
    std::string Folder() const { return Dir.Path() + "data/engine"; }
    std::string Marker() const { return Dir.Path() + "ran"; }
    // Installs a good engine of version V1 and checks it.
    void InstallFirst() {
        Release.Publish({test::StandInExtractor(V1)});
        const TEngineResult r = Manager->Update();
        ASSERT_TRUE(r.Ok) << r.Message;
        ASSERT_EQ(VersionOf(Manager->Status().Current.ExtractorPath), V1);
    }
    void ExpectFirstStillInUse() {
        const TEngineStatus st = Manager->Status();
        EXPECT_TRUE(st.Current.Present);
        EXPECT_EQ(st.Current.ExtractorVersion, V1);
        EXPECT_EQ(VersionOf(st.Current.ExtractorPath), V1);
        EXPECT_EQ(VersionOf(st.Current.RuntimePath).rfind("deno 2.5.1", 0), 0u);
        // No half-made version folder stays behind.
        int folders = 0;
        for (const auto& e : fs::directory_iterator(Folder()))
            if (e.is_directory() && !e.is_symlink()) ++folders;
        EXPECT_EQ(folders, 1);
    }

    test::TTempDir Dir;
    test::TEngineReleaseSite Release;
    std::unique_ptr<TEngineManager> Manager;
    const std::string V1 = test::DateVersion(20), V2 = test::DateVersion(2);
};

TEST_F(EngineManagerTest, AGoodReleaseIsInstalledVerifiedAndCurrent) {
    std::vector<std::string> steps;
    Manager->OnProgress = [&](const TEngineProgress& p) {
        if (steps.empty() || steps.back() != p.Step) steps.push_back(p.Step);
    };
    Release.Publish({test::StandInExtractor(V2)});
    const TEngineResult r = Manager->Update();
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_TRUE(r.Changed);
    const TEngineStatus st = Manager->Status();
    EXPECT_EQ(st.Current.ExtractorVersion, V2);
    EXPECT_EQ(st.Current.RuntimeVersion, "2.5.1");
    EXPECT_EQ(st.Current.Channel, "stable");
    EXPECT_TRUE(EngineIsCurrent(st.Current, std::time(nullptr)));
    EXPECT_EQ(EngineAgeText(st.Current.ExtractorVersion, std::time(nullptr)), "released 2 days ago");
    EXPECT_EQ(fs::read_symlink(Folder() + "/current").string(), V2);
    EXPECT_EQ(VersionOf(st.Current.ExtractorPath), V2);
    EXPECT_GT(st.LastCheck, 0);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "Verifying the signature"), steps.end());

    // Asked again, nothing is fetched but the lists.
    const int assetRequests = Release.Site.CountRequests(test::TEngineReleaseSite::AssetTarget());
    const TEngineResult again = Manager->Update();
    EXPECT_TRUE(again.Ok) << again.Message;
    EXPECT_FALSE(again.Changed);
    EXPECT_EQ(Release.Site.CountRequests(test::TEngineReleaseSite::AssetTarget()), assetRequests);
}

TEST_F(EngineManagerTest, AnUpdateKeepsThePreviousVersionForRollBackAndRemovesOlderOnes) {
    InstallFirst();
    const std::string v0 = V1;
    Release.Publish({test::StandInExtractor(test::DateVersion(10))});
    ASSERT_TRUE(Manager->Update().Ok);
    Release.Publish({test::StandInExtractor(V2)});
    ASSERT_TRUE(Manager->Update().Ok);
    EXPECT_FALSE(fs::exists(Folder() + "/" + v0)); // older than the kept one: removed
    TEngineStatus st = Manager->Status();
    EXPECT_EQ(st.Current.ExtractorVersion, V2);
    EXPECT_EQ(st.Previous.ExtractorVersion, test::DateVersion(10));

    const TEngineResult back = Manager->Rollback();
    ASSERT_TRUE(back.Ok) << back.Message;
    st = Manager->Status();
    EXPECT_EQ(VersionOf(st.Current.ExtractorPath), test::DateVersion(10));
    EXPECT_EQ(st.Previous.ExtractorVersion, V2);
}

TEST_F(EngineManagerTest, RollBackWithoutAKeptVersionChangesNothing) {
    InstallFirst();
    const TEngineResult r = Manager->Rollback();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "No earlier download engine is kept to roll back to.");
    ExpectFirstStillInUse();
}

// Each fault leaves the engine in use as it was, says why, and runs nothing that failed its check.
struct TFaultCase {
    const char* Name;
    std::function<void(TEngineRelease&, const std::string& marker, const std::string& version)> Release;
    std::function<void(test::TFakeVideoSite&)> Server;
    std::function<void(TEngineManager&)> Manager;
    const char* Reason;
    bool MayRunExtractor = false; // the case is about the program's own answer
};

TEST_F(EngineManagerTest, EveryFaultLeavesThePreviousEngineWorking) {
    const auto resp = [](int status, std::string body = "") {
        test::TFakeResponse r;
        r.Status = status;
        r.Body = std::move(body);
        return r;
    };
    const TFaultCase cases[] = {
        {"bad signature", [](TEngineRelease& r, auto&, auto&) { r.SignedBy = ""; }, nullptr, nullptr,
         "SHA2-256SUMS is not signed by the download engine's signing key."},
        {"signature by another key", [](TEngineRelease& r, auto&, auto&) { r.SignedBy = "B"; }, nullptr, nullptr,
         "SHA2-256SUMS is not signed by the download engine's signing key."},
        {"asset checksum mismatch", nullptr,
         [&](test::TFakeVideoSite& s) {
             s.Set(test::TEngineReleaseSite::AssetTarget(), resp(200, test::StandInExtractor(V2, Marker()) + "#"));
         },
         nullptr, "The SHA-256 of yt-dlp_linux does not match its checksum list."},
        {"truncated asset", nullptr,
         [&](test::TFakeVideoSite& s) {
             test::TFakeResponse r = resp(200, test::StandInExtractor(V2, Marker()));
             r.Body = r.Body.substr(0, r.Body.size() / 2);
             s.Set(test::TEngineReleaseSite::AssetTarget(), r);
         },
         nullptr, "The SHA-256 of yt-dlp_linux does not match its checksum list."},
        {"connection dropped mid-asset", nullptr,
         [&](test::TFakeVideoSite& s) {
             test::TFakeResponse r = resp(200, test::StandInExtractor(V2, Marker()));
             r.DropAfter = 20;
             r.IgnoreRange = true;
             s.Set(test::TEngineReleaseSite::AssetTarget(), r);
         },
         nullptr, "yt-dlp_linux"},
        {"404 for the asset", nullptr,
         [&](test::TFakeVideoSite& s) { s.Set(test::TEngineReleaseSite::AssetTarget(), resp(404)); }, nullptr,
         "The server answered 404 for yt-dlp_linux."},
        {"500 for the checksum list", nullptr,
         [&](test::TFakeVideoSite& s) { s.Set("/rel/SHA2-256SUMS", resp(500)); }, nullptr,
         "The server answered 500 for SHA2-256SUMS."},
        {"stalled server", nullptr,
         [&](test::TFakeVideoSite& s) {
             test::TFakeResponse r = resp(200, test::StandInExtractor(V2, Marker()));
             r.StallAfter = 10;
             r.StallMs = 20000;
             s.Set(test::TEngineReleaseSite::AssetTarget(), r);
         },
         [](TEngineManager& m) { m.Limits.StallTimeoutMs = 500; }, "yt-dlp_linux"},
        {"oversized asset", nullptr, nullptr, [](TEngineManager& m) { m.Limits.MaxAssetBytes = 100; },
         "yt-dlp_linux is larger than 100 bytes."},
        {"oversized asset without a length",
         nullptr,
         [&](test::TFakeVideoSite& s) {
             test::TFakeResponse r = resp(200, test::StandInExtractor(V2, Marker()) + std::string(300000, '#'));
             r.NoContentLength = true;
             s.Set(test::TEngineReleaseSite::AssetTarget(), r);
         },
         [](TEngineManager& m) { m.Limits.MaxAssetBytes = 100000; }, "yt-dlp_linux is larger than 100000 bytes."},
        {"asset that does not run",
         [](TEngineRelease& r, auto&, auto&) { r.Extractor = "\x7f" "ELF not really a program"; }, nullptr,
         nullptr, "The fetched yt-dlp does not run.", true},
        {"asset answering a non-date version",
         [](TEngineRelease& r, auto& marker, auto&) { r.Extractor = test::StandInExtractor("banana", marker); },
         nullptr, nullptr, "The fetched yt-dlp answers a version that is not a date (banana).", true},
        {"deno too old", [](TEngineRelease& r, auto&, auto&) { r.Runtime = test::StandInRuntime("2.2.9"); }, nullptr,
         nullptr, "The fetched deno 2.2.9 is older than 2.3.0."},
        {"runtime checksum mismatch", nullptr,
         [&](test::TFakeVideoSite& s) {
             s.Set(test::TEngineReleaseSite::RuntimeTarget() + ".sha256sum",
                   resp(200, std::string(64, 'a') + "  " + RuntimeAssetName() + "\n"));
         },
         nullptr, "does not match its checksum list."},
        {"plain http from a foreign host", nullptr, nullptr,
         [](TEngineManager& m) { m.Sources.ReleaseURL = "http://192.0.2.1/rel"; },
         "is not https (plain http is taken only from a loopback address)."},
    };
    InstallFirst();
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ::unlink(Marker().c_str());
        TEngineRelease release{test::StandInExtractor(V2, Marker())};
        if (c.Release) c.Release(release, Marker(), V2);
        Release.Publish(release);
        if (c.Server) c.Server(Release.Site);
        auto m = MakeManager();
        if (c.Manager) c.Manager(*m);
        const TEngineResult r = m->Update();
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Message.find(c.Reason), std::string::npos) << r.Message;
        EXPECT_EQ(r.Message.find('\n'), std::string::npos);
        if (!c.MayRunExtractor) {
            EXPECT_FALSE(fs::exists(Marker())) << "an unverified program ran";
        }
        ExpectFirstStillInUse();
    }
}

TEST_F(EngineManagerTest, OneUpdateAtATime) {
    InstallFirst();
    Release.Publish({test::StandInExtractor(V2)});
    // Another instance holds the lock.
    const int fd = ::open((Folder() + "/.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const TEngineResult r = Manager->Update();
    ::close(fd);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "Another update of the download engine is running.");
    ExpectFirstStillInUse();
    EXPECT_TRUE(Manager->Update().Ok); // once it is released
}

TEST_F(EngineManagerTest, AReadOnlyDataFolderFailsCleanly) {
    InstallFirst();
    Release.Publish({test::StandInExtractor(V2, Marker())});
    test::TReadOnlyFolder readOnly(Folder());
    if (!readOnly.Ok()) GTEST_SKIP() << readOnly.Why();
    const TEngineResult r = Manager->Update();
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find("cannot be written"), std::string::npos) << r.Message;
    EXPECT_FALSE(fs::exists(Marker()));
    EXPECT_EQ(VersionOf(Manager->Status().Current.ExtractorPath), V1);
}

TEST_F(EngineManagerTest, AFullDiskFailsCleanly) {
    const std::string small = Dir.Path() + "small";
    fs::create_directories(small);
    test::TSmallDisk disk(small, 256);
    if (!disk.Ok()) GTEST_SKIP() << disk.Why();
    TEngineManager m(small + "/engine");
    m.Sources = Manager->Sources;
    // The first install fits; the second release's asset cannot.
    Release.Publish({test::StandInExtractor(V1)});
    ASSERT_TRUE(m.Update().Ok);
    Release.Publish({test::StandInExtractor(V2, Marker()) + "#" + std::string(400 * 1024, 'x') + "\n"});
    const TEngineResult r = m.Update();
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find("is the disk full?"), std::string::npos) << r.Message;
    EXPECT_FALSE(fs::exists(Marker()));
    EXPECT_EQ(VersionOf(m.Status().Current.ExtractorPath), V1);
}

// The desktop's worker: progress and the end arrive on the main thread; a second start waits for
// the first; ending the task cancels a stalled fetch promptly and changes nothing.
TEST_F(EngineManagerTest, TheUpdateTaskReportsOnTheMainThreadAndStopsWhenDestroyed) {
    TQueueDispatcher dispatcher;
    Release.Publish({test::StandInExtractor(V2)});
    {
        TEngineUpdateTask task(&dispatcher);
        int progress = 0, offThread = 0;
        std::optional<TEngineResult> result;
        task.OnProgress = [&](const TEngineProgress&) {
            ++progress;
            if (!dispatcher.IsMainThread()) ++offThread;
        };
        task.OnDone = [&](const TEngineResult& r) { result = r; };
        ASSERT_TRUE(task.Start(MakeManager()));
        EXPECT_FALSE(task.Start(MakeManager()));
        for (int i = 0; i < 200 && !result; ++i)
            dispatcher.WaitAndRunPending(std::chrono::milliseconds(50));
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->Ok) << result->Message;
        EXPECT_GT(progress, 0);
        EXPECT_EQ(offThread, 0);
        EXPECT_FALSE(task.Running());
    }
    test::TFakeResponse stalled;
    stalled.Body = test::StandInExtractor(test::DateVersion(1));
    stalled.StallAfter = 10;
    stalled.StallMs = 30000;
    Release.Publish({stalled.Body});
    Release.Site.Set(test::TEngineReleaseSite::AssetTarget(), stalled);
    const auto started = std::chrono::steady_clock::now();
    {
        TEngineUpdateTask task(&dispatcher);
        bool done = false;
        task.OnDone = [&](const TEngineResult&) { done = true; };
        ASSERT_TRUE(task.Start(MakeManager()));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    dispatcher.RunPending(); // nothing of the ended task runs
    EXPECT_EQ(Manager->Status().Current.ExtractorVersion, V2);
}

TEST(EngineReleaseTest, ChecksumLists) {
    const std::string a(64, 'a'), b = std::string(63, 'B') + "0";
    struct {
        std::string Text;
        bool Ok;
        std::string Name, Sum; // the sum listed for Name ("" none)
    } cases[] = {
        {a + "  yt-dlp_linux\n" + b + "  yt-dlp.exe\n", true, "yt-dlp_linux", a},
        {a + " *yt-dlp_linux\r\n\r\n", true, "yt-dlp_linux", a},
        {b + "  yt-dlp_linux", true, "yt-dlp_linux", std::string(63, 'b') + "0"},
        {"", true, "yt-dlp_linux", ""},
        {a + "  yt-dlp_linux\n" + b + "  yt-dlp_linux\n", true, "yt-dlp_linux", ""}, // two sums: none
        {a + "  ../yt-dlp_linux\n", false, "", ""},
        {a + "  \n", false, "", ""},
        {a.substr(1) + "  yt-dlp_linux\n", false, "", ""},
        {std::string(64, 'g') + "  yt-dlp_linux\n", false, "", ""},
        {a + "\tyt-dlp_linux\n", false, "", ""},
        {a + "  name with\x01" "control\n", false, "", ""},
        {std::string(MaxChecksumListBytes + 1, '\n'), false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 80));
        std::vector<TChecksumEntry> entries;
        std::string error;
        EXPECT_EQ(ParseChecksumList(c.Text.data(), c.Text.size(), entries, error), c.Ok) << error;
        if (c.Ok) {
            EXPECT_EQ(ChecksumFor(entries, c.Name), c.Sum);
        } else {
            EXPECT_TRUE(entries.empty() && !error.empty());
        }
    }
}

TEST(EngineReleaseTest, TheArmoredKeyBecomesWhatGpgDearmorMakes) {
    const std::string gpg = FindProgramOnPath("gpg");
    if (gpg.empty()) GTEST_SKIP() << "gpg is not installed";
    const std::string key = std::string(MW_TEST_SOURCE_DIR) + "/resources/keys/yt-dlp-release-signing.asc";
    std::string armored, binary, error;
    ASSERT_TRUE(ReadSmallFile(key, 1 << 20, armored));
    ASSERT_TRUE(DearmorPublicKey(armored, binary, error)) << error;
    TProcessLimits limits;
    limits.TimeLimitMs = 20000;
    const TProcessOutcome oracle = RunProgram({gpg, "--dearmor", "--output", "-", key}, limits);
    ASSERT_TRUE(oracle.Succeeded()) << oracle.Stderr;
    EXPECT_EQ(binary, oracle.Stdout);
    for (const std::string& bad : {std::string("no key"), armored.substr(0, armored.size() / 2),
                                   std::string("-----BEGIN PGP PUBLIC KEY BLOCK-----\n\n!!!!\n-----END PGP PUBLIC KEY BLOCK-----\n")}) {
        EXPECT_FALSE(DearmorPublicKey(bad, binary, error));
        EXPECT_TRUE(binary.empty());
    }
}

TEST(EngineReleaseTest, VersionsAndTheRuntimeOption) {
    struct {
        const char* Answer;
        bool Ok;
        const char* Version;
    } runtimes[] = {{"deno 2.5.1 (stable, release, x86_64-unknown-linux-gnu)\nv8 14.0\n", true, "2.5.1"},
                    {"deno 2.3.0", true, "2.3.0"},
                    {"deno 10.0.0-rc.1", true, "10.0.0"},
                    {"node 22.0.0", false, ""},
                    {"deno 2.x.1", false, ""},
                    {"deno 2.3.0garbage", false, ""},
                    {"", false, ""}};
    for (const auto& c : runtimes) {
        TRuntimeVersion v;
        EXPECT_EQ(ParseRuntimeVersion(c.Answer, v), c.Ok) << c.Answer;
        if (c.Ok) {
            EXPECT_EQ(RuntimeVersionText(v), c.Version);
        }
    }
    EXPECT_TRUE((TRuntimeVersion{2, 2, 9} < MinRuntimeVersion));
    EXPECT_FALSE((TRuntimeVersion{2, 3, 0} < MinRuntimeVersion));
    EXPECT_FALSE((TRuntimeVersion{3, 0, 0} < MinRuntimeVersion));

    struct {
        const char* Version;
        bool Date, TakesOption;
    } engines[] = {{"2023.03.04", true, false},      {"2025.11.11", true, false},
                   {"2025.11.12", true, true},       {"2026.10.26.233402", true, true},
                   {"2026.10.26../x", false, true},  {"2026.10.26/x", false, false},
                   {"banana", false, false},         {"", false, false}};
    for (const auto& c : engines) {
        SCOPED_TRACE(c.Version);
        EXPECT_EQ(IsEngineDateVersion(c.Version), c.Date);
        EXPECT_EQ(ExtractorTakesJsRuntimes(c.Version), c.TakesOption);
        const std::vector<std::string> expected =
            c.TakesOption ? std::vector<std::string>{"--js-runtimes", "deno:/d/deno"} : std::vector<std::string>{};
        EXPECT_EQ(JsRuntimeArguments(c.Version, "/d/deno"), expected);
    }
    EXPECT_TRUE(JsRuntimeArguments("2026.01.01", "").empty());
}

TEST(EngineReleaseTest, OnlyHttpsOrLoopbackAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://github.com/yt-dlp/yt-dlp/releases/latest/download", true},
        {"HTTPS://mirror.example/x", true},
        {"http://127.0.0.1:8080/rel", true},
        {"http://127.1.2.3/rel", true},
        {"http://[::1]:99/rel", true},
        {"http://example.com/rel", false},
        {"http://127.0.0.1.example.com/rel", false},
        {"http://user@127.0.0.1/rel", false},
        {"http://10.0.0.1/rel", false},
        {"http://[::2]/rel", false},
        {"ftp://127.0.0.1/rel", false},
        {"file:///etc/passwd", false},
        {"https://", false},
    };
    for (const auto& [url, ok] : cases)
        EXPECT_EQ(IsAllowedEngineURL(url), ok) << url;
    EXPECT_EQ(JoinReleaseURL("http://h/rel//", "SHA2-256SUMS"), "http://h/rel/SHA2-256SUMS");
}

TEST(EngineReleaseTest, AgeTexts) {
    const std::time_t now = 1700000000; // 2023-11-14
    EXPECT_EQ(EngineAgeText("2023.11.14", now), "released today");
    EXPECT_EQ(EngineAgeText("2023.11.13", now), "released 1 day ago");
    EXPECT_EQ(EngineAgeText("2023.11.02.120000", now), "released 12 days ago");
    EXPECT_EQ(EngineAgeText("unknown", now), "");
    TEngineInstall in;
    in.Present = true;
    in.ExtractorVersion = "2023.08.17"; // 89 days
    EXPECT_TRUE(EngineIsCurrent(in, now));
    in.ExtractorVersion = "2023.08.16"; // 90 days
    EXPECT_FALSE(EngineIsCurrent(in, now));
}

TEST(EngineFilesTest, OnlyTheOneProgramLeavesTheZip) {
    test::TTempDir dir;
    struct {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Members;
        bool Ok;
        const char* Reason;
    } cases[] = {
        {"alone", {{"deno", "program"}}, true, ""},
        {"in a folder, beside others", {{"../../evil", "x"}, {"bin/deno", "program"}, {"README", "r"}}, true, ""},
        {"none", {{"node", "x"}}, false, "holds no deno"},
        {"two", {{"deno", "program"}, {"x/deno", "second"}}, false, "holds more than one deno"},
        {"too large", {{"deno", std::string(5000, 'p')}}, false, "is too large"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string zip = dir.Write("z" + std::to_string(++n) + ".zip", test::MakeZip(c.Members));
        const std::string out = dir.Path() + "out" + std::to_string(n);
        std::string error;
        EXPECT_EQ(ExtractZipMember(zip, "deno", out, 4096, error), c.Ok) << error;
        if (c.Ok) {
            EXPECT_EQ(dir.Read("out" + std::to_string(n)), "program");
        } else {
            EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
            EXPECT_FALSE(fs::exists(out));
        }
    }
    EXPECT_FALSE(fs::exists(dir.Path() + "evil"));
    EXPECT_FALSE(fs::exists(fs::path(dir.Path()).parent_path().parent_path() / "evil"));
    std::string error;
    EXPECT_FALSE(ExtractZipMember(dir.Write("junk.zip", "not a zip"), "deno", dir.Path() + "o", 4096, error));
    // The unpacking library is opened for the call: without it, one line and nothing written.
    const std::string good = dir.Write("good.zip", test::MakeZip({{"deno", "program"}}));
    EXPECT_FALSE(ExtractZipMember(good, "deno", dir.Path() + "o2", 4096, error, "libzip-absent.so.0"));
    EXPECT_NE(error.find("libzip-absent.so.0 cannot be loaded"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir.Path() + "o2"));
    EXPECT_TRUE(ExtractZipMember(good, "deno", dir.Path() + "o3", 4096, error)) << error;
}

// The hash taken while a file is written must be the hash of the file as it finally is, whatever
// the writer did: writes in one run, a restart from the start, a write it did not report, another
// file put at the name.
TEST(EngineFilesTest, TheHashTakenWhileAFileArrivesIsTheFinalFilesHash) {
    test::TTempDir dir;
    const std::string a(300000, 'a'), b(200000, 'b');
    struct TWrite {
        uint64_t Offset;
        std::string Data;
        bool Reported;
    };
    const struct {
        const char* Name;
        std::vector<TWrite> Writes;
        std::string Replacement; // not empty: put at the name when the writer is done
        std::string Final;
    } cases[] = {
        {"in one run", {{0, a.substr(0, 70000), true}, {70000, a.substr(70000), true}}, "", a},
        {"restarted from the start", {{0, a, true}, {0, b, true}}, "", b + a.substr(b.size())},
        {"a write not reported", {{0, a.substr(0, 1000), true}, {1000, a.substr(1000), false}}, "", a},
        {"nothing reported (a copy)", {{0, b, false}}, "", b},
        {"another file put at the name", {{0, a, true}}, b, b},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = dir.Path() + "f" + std::to_string(++n);
        TGrowingFileSha256 sha(path);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        for (const TWrite& w : c.Writes) {
            ASSERT_EQ(::pwrite(fd, w.Data.data(), w.Data.size(), static_cast<off_t>(w.Offset)),
                      static_cast<ssize_t>(w.Data.size()));
            if (w.Reported) sha.Written(w.Offset, w.Data.size());
            sha.Advance();
        }
        ::close(fd);
        if (!c.Replacement.empty()) fs::rename(dir.Write("r" + std::to_string(n), c.Replacement), path);
        EXPECT_EQ(sha.Finish(), FileSha256(dir.Write("expected" + std::to_string(n), c.Final)));
    }
}

} // namespace
} // namespace mw
