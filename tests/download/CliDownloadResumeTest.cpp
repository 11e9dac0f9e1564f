// download --resume against the fake site: a run killed with SIGKILL part-way through a stream,
// then continued with a range request that If-Range guards.
#include "FakeVideoSite.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::TFakeResponse;
using test::TFakeVideoSite;

// Every program this test binary starts keeps its settings (and journals) apart from the user's.
class TPrivateSettings : public ::testing::Environment {
  public:
    void SetUp() override { FFolder = std::make_unique<test::TPrivateSettingsFolder>(); }
    void TearDown() override { FFolder.reset(); }

  private:
    std::unique_ptr<test::TPrivateSettingsFolder> FFolder;
};
const auto* const GSettingsEnvironment = ::testing::AddGlobalTestEnvironment(new TPrivateSettings);

constexpr size_t StreamSize = 4u << 20;
constexpr size_t StalledAt = 3u << 20;
constexpr size_t CheckedBlock = 1u << 20; // the last block already there, fetched again to compare

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The partial file of the killed run, "" while there is none.
std::string PartialFile(const std::string& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(".mediawizard-", 0) == 0) return e.path().string();
    return "";
}

// The journal's running entry names the stream's validator (its last field is not empty).
bool HasValidator(const std::string& journal) {
    const size_t at = journal.find("\nentry\trunning\t1\t");
    const size_t end = at == std::string::npos ? at : journal.find('\n', at + 1);
    return end != std::string::npos && journal[end - 1] != '\t';
}

TFakeResponse Stream(unsigned seed, std::vector<std::string> headers) {
    TFakeResponse r;
    r.Body = TFakeVideoSite::MakeBody(StreamSize, seed);
    r.ExtraHeaders = std::move(headers);
    return r;
}

TEST(CliDownloadResume, StreamKilledPartWayContinuesWithARangeOnlyWhileTheServerSaysItIsTheSame) {
    const struct {
        const char* Name;
        std::vector<std::string> Headers;      // of the stream in the first run
        std::vector<std::string> LaterHeaders; // of the stream at the resume
        unsigned LaterSeed;                    // the stream's content at the resume
        bool Continued;
    } cases[] = {
        {"same ETag", {"Accept-Ranges: bytes", "ETag: \"v1\""}, {"Accept-Ranges: bytes", "ETag: \"v1\""}, 7, true},
        {"same Last-Modified",
         {"Accept-Ranges: bytes", "Last-Modified: Tue, 01 Dec 2026 10:00:00 GMT"},
         {"Accept-Ranges: bytes", "Last-Modified: Tue, 01 Dec 2026 10:00:00 GMT"}, 7, true},
        {"changed in between", {"Accept-Ranges: bytes", "ETag: \"v1\""}, {"Accept-Ranges: bytes", "ETag: \"v2\""}, 8,
         false},
        {"no validator", {"Accept-Ranges: bytes"}, {"Accept-Ranges: bytes"}, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const test::TPrivateSettingsFolder settings;
        TFakeVideoSite site;
        test::TTempDir dir;
        const std::string out = dir.Path() + "out";
        TFakeResponse first = Stream(7, c.Headers);
        first.StallAfter = StalledAt;
        first.StallMs = 60000;
        const std::string link = site.AddVideo("r", "Resumed", {{18, first}});
        const std::string cli = std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli";
        const pid_t pid = test::StartQuietly(
            {cli, "download", "--engine", "builtin", "--folder", out, "--site", site.Domain(), link});
        ASSERT_GT(pid, 0);
        bool stalled = false;
        for (const auto deadline = std::chrono::steady_clock::now() + 30s;
             !stalled && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(5ms)) {
            std::error_code ec;
            const std::string partial = PartialFile(out);
            const std::string journal = settings.Find("cli-download.journal");
            stalled = !partial.empty() && fs::file_size(partial, ec) == StalledAt && !ec && !journal.empty() &&
                      (c.Headers.size() == 1 || HasValidator(ReadText(journal)));
        }
        kill(pid, SIGKILL);
        Wait(pid);
        ASSERT_TRUE(stalled) << "the first run never got to the stall";

        site.Set(site.StreamTarget("r", 18), Stream(c.LaterSeed, c.LaterHeaders));
        const uint64_t before = site.BodyBytesSent();
        EXPECT_EQ(Wait(test::StartQuietly({cli, "download", "--resume"})), 0);
        const uint64_t served = site.BodyBytesSent() - before;
        EXPECT_EQ(ReadText(out + "/Resumed.mp4"), TFakeVideoSite::MakeBody(StreamSize, c.LaterSeed));
        // Besides the stream only the small page and information are served again.
        if (c.Continued) {
            EXPECT_GE(served, StreamSize - StalledAt + CheckedBlock);
            EXPECT_LT(served, StreamSize - StalledAt + CheckedBlock + 64 * 1024);
        } else {
            EXPECT_GE(served, StreamSize);
        }
        EXPECT_EQ(PartialFile(out), "");
        EXPECT_EQ(settings.Find("cli-download.journal"), "");
    }
}

} // namespace
} // namespace mw
