// convert --resume: a real run killed with SIGKILL at a few points, then continued.
#include "../app/TempDir.h"
#include "../engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every program this test binary starts keeps its settings (and journals) in a folder of its own.
class TPrivateSettings : public ::testing::Environment {
  public:
    void SetUp() override { FFolder = std::make_unique<test::TPrivateSettingsFolder>(); }
    void TearDown() override { FFolder.reset(); }

  private:
    std::unique_ptr<test::TPrivateSettingsFolder> FFolder;
};
const auto* const GSettingsEnvironment = ::testing::AddGlobalTestEnvironment(new TPrivateSettings);

std::string Cli() {
    return std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli";
}

// The command line's conversion journal, wherever the settings folder was formed.
std::string JournalPath() {
    for (const auto& e : fs::recursive_directory_iterator(std::getenv("XDG_CONFIG_HOME")))
        if (e.path().filename() == "cli-conversion.journal") return e.path().string();
    return "";
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double Duration(const std::string& file) {
    int status = 0;
    const std::string text = test::RunCommand(
        "ffprobe -v error -show_entries format=duration -of csv=p=0 " + test::ShellQuote(file), status);
    return status == 0 && !text.empty() ? std::stod(text) : -1;
}

// Four sources of 10 s, each half a second or so of work.
struct TBatch {
    test::TTempDir In, Out;
    std::vector<std::string> Sources;
    TBatch() {
        for (int i = 1; i <= 4; ++i) {
            const std::string source = In.Path() + "s" + std::to_string(i) + ".wav";
            int status = 0;
            test::RunCommand("ffmpeg -v error -f lavfi -i sine=frequency=" + std::to_string(300 + 100 * i) +
                                 ":duration=10 -c:a pcm_s16le " + test::ShellQuote(source),
                             status);
            Sources.push_back(source);
        }
    }
    std::vector<std::string> Command() const {
        std::vector<std::string> args = {Cli(), "convert", "--class", "Audio", "--format", "MP3", "--parallel",
                                         "auto", "--output", Out.Path()};
        args.insert(args.end(), Sources.begin(), Sources.end());
        return args;
    }
    // Exactly one readable output of the right length per source, nothing else.
    void ExpectWhole() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Out.Path()))
            names.insert(e.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"s1.mp3", "s2.mp3", "s3.mp3", "s4.mp3"}));
        for (const std::string& name : names)
            EXPECT_NEAR(Duration(Out.Path() + name), 10.0, 0.1) << name;
    }
};

TEST(CliResume, RunKilledAnywhereIsFinishedByResumeWithOneWholeOutputPerSource) {
    // Each point: the journal's state at which the run is stopped, and how.
    const struct {
        const char* Name;
        int Signal;
        std::function<bool(const std::string& journal, const TBatch&)> Reached;
    } points[] = {
        {"while probing", SIGKILL,
         [](const std::string& j, const TBatch&) {
             return j.find("\nentry\t") != std::string::npos && j.find("\nentry\trunning") == std::string::npos &&
                    j.find("\nentry\tdone") == std::string::npos;
         }},
        {"in the middle of a task", SIGKILL,
         [](const std::string& j, const TBatch& b) {
             std::error_code ec;
             return j.find("\nentry\trunning\t1\t") != std::string::npos && fs::file_size(b.Out.Path() + "s1.mp3", ec) > 30000 && !ec;
         }},
        {"between two tasks", SIGKILL,
         [](const std::string& j, const TBatch&) { return j.find("\nentry\tdone") != std::string::npos; }},
        {"stopped by the session's end", SIGTERM,
         [](const std::string& j, const TBatch& b) {
             std::error_code ec;
             return j.find("\nentry\trunning\t1\t") != std::string::npos && fs::file_size(b.Out.Path() + "s1.mp3", ec) > 30000 && !ec;
         }},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.Name);
        const TBatch batch;
        const pid_t pid = test::StartQuietly(batch.Command());
        ASSERT_GT(pid, 0);
        bool reached = false;
        int status = 0;
        for (const auto deadline = std::chrono::steady_clock::now() + 30s;
             !reached && std::chrono::steady_clock::now() < deadline;) {
            const std::string path = JournalPath();
            reached = !path.empty() && point.Reached(ReadText(path), batch);
            if (!reached) std::this_thread::sleep_for(1ms);
        }
        kill(pid, point.Signal);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(reached) << "the run never reached the point";
        ASSERT_FALSE(JournalPath().empty());

        const pid_t resume = test::StartQuietly({Cli(), "convert", "--resume"});
        ASSERT_EQ(waitpid(resume, &status, 0), resume);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        batch.ExpectWhole();
        EXPECT_EQ(JournalPath(), "");
    }
}

// Ctrl+Z stops the program as a terminal job (state T), its output stays as it was while stopped,
// and a SIGCONT lets the run go on to the whole output.
TEST(CliResume, StoppedJobGoesOnWhereItWas) {
    const TBatch batch;
    std::vector<std::string> args = batch.Command();
    args.resize(args.size() - 3); // one source
    const pid_t pid = test::StartQuietly(args);
    ASSERT_GT(pid, 0);
    const std::string output = batch.Out.Path() + "s1.mp3";
    auto size = [&] {
        std::error_code ec;
        const auto n = fs::file_size(output, ec);
        return ec ? 0 : n;
    };
    auto state = [&] {
        const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
    };
    for (const auto deadline = std::chrono::steady_clock::now() + 30s;
         size() < 30000 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(1ms);
    kill(pid, SIGTSTP);
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         state() != 'T' && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(state(), 'T');
    const auto stoppedAt = size();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(size(), stoppedAt);
    kill(pid, SIGCONT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NEAR(Duration(output), 10.0, 0.1);
}

// The folder the command line keeps its journal in (a first run forms it).
std::string JournalFolder() {
    int status = 0;
    test::RunCommand(Cli() + " convert --resume 2>&1", status);
    for (const auto& e : fs::recursive_directory_iterator(std::getenv("XDG_CONFIG_HOME")))
        if (e.path().filename() == "cli-conversion.journal.lock") return e.path().parent_path().string() + "/";
    return "";
}

TEST(CliResume, FoundJournalIsOnlyMentionedWithoutResumeAndResumeTouchesOnlyTheRunsOwnPartialOutput) {
    int status = 0;
    const std::string none = test::RunCommand(Cli() + " convert --resume 2>&1", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(none.find("there is no interrupted conversion to resume"), std::string::npos) << none;

    const TBatch batch;
    const std::string out = batch.Out.Path();
    // s1 done (its output the user has since changed), s2 interrupted with a partial output of its
    // own, s3 interrupted before its output was made while the user's file took that name, s4 waiting.
    std::ofstream(out + "s1.mp3") << "the user's edit";
    std::ofstream(out + "s2.mp3") << "partial";
    std::ofstream(out + "s3.mp3") << "the user's own file";
    const std::string journal = JournalFolder() + "cli-conversion.journal";
    const std::string text = "MediaWizard run journal 1\nkind\tconversion\ndir\t" + out +
                             "\nchoice\tClass\t2\nchoice\tFormat\t1\nchoice\tPreset\t2\nchoice\tJoin\t0\n"
                             "choice\tParallel\t1\n"
                             "entry\tdone\t0\t" + batch.Sources[0] + "\t" + out + "s1.mp3\t\t0\t\n"
                             "entry\trunning\t1\t" + batch.Sources[1] + "\t" + out + "s2.mp3\t\t0\t\n"
                             "entry\trunning\t0\t" + batch.Sources[2] + "\t" + out + "s3.mp3\t\t0\t\n"
                             "entry\twaiting\t0\t" + batch.Sources[3] + "\t\t\t0\t\nend\n";
    std::ofstream(journal) << text;

    const std::string mentioned =
        test::RunCommand(Cli() + " convert --class Audio --format WAV --output " + test::ShellQuote(out + "other") +
                             " " + test::ShellQuote(batch.Sources[0]) + " 2>&1",
                         status);
    EXPECT_EQ(status, 0) << mentioned;
    EXPECT_NE(mentioned.find("The last conversion was interrupted: 1 of 4 files are done. Convert the remaining 3?"),
              std::string::npos)
        << mentioned;
    EXPECT_EQ(ReadText(journal), text);
    EXPECT_EQ(ReadText(out + "s2.mp3"), "partial");
    fs::remove_all(out + "other");

    const std::string resumed = test::RunCommand(Cli() + " convert --resume 2>&1", status);
    EXPECT_EQ(status, 0) << resumed;
    EXPECT_EQ(ReadText(out + "s1.mp3"), "the user's edit");
    EXPECT_EQ(ReadText(out + "s3.mp3"), "the user's own file");
    EXPECT_NEAR(Duration(out + "s2.mp3"), 10.0, 0.1);
    EXPECT_NEAR(Duration(out + "s3(1).mp3"), 10.0, 0.1);
    EXPECT_NEAR(Duration(out + "s4.mp3"), 10.0, 0.1);
    EXPECT_FALSE(fs::exists(journal));
}

TEST(CliResume, DamagedJournalIsSetAsideWithAWord) {
    const std::string journal = JournalFolder() + "cli-conversion.journal";
    std::ofstream(journal) << "MediaWizard run journal 1\nkind\tconversion\ndir\t/tmp/\nentry\trunning\t1\t/a.wav\t/etc/passwd\t\t0\t\nend\n";
    int status = 0;
    const std::string said = test::RunCommand(Cli() + " convert --resume 2>&1", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("the journal of the last conversion was damaged (line 4: output outside the output folder)"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(fs::exists(journal + ".damaged"));
}

} // namespace
} // namespace mw
