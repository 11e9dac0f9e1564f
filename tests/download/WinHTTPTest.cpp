#include "download/WinHTTP.h"

#include "FakeVideoSite.h"
#include "TempDir.h"
#include "TestPump.h"

#include <gtest/gtest.h>

#include <mutex>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace mw {
namespace {

using test::PumpFor;
using test::PumpUntil;
using test::TFakeResponse;
using test::TFakeVideoSite;

// Records every outcome event of a component, in order.
struct TRecorder {
    std::vector<std::string> Events;
    std::string Body;
    std::string ContentType;
    uint64_t FileSize = 0, BytesRead = 0;
    int ErrorCode = 0;
    bool StreamGiven = false;
    struct TProgress {
        uint64_t DataSize, BytesRead;
        uint32_t Elapsed;
        int32_t Left;
        uint8_t Percent;
    };
    std::vector<TProgress> Progress;

    bool Ended() const {
        for (const auto& e : Events)
            if (e == "AnyError" || e == "Done" || e == "Aborted" || e == "DoneInterrupted") return true;
        return false;
    }

    void Attach(TWinHTTP& h) {
        h.OnDone = [this](TCustomWinHTTP*, const std::string& type, uint64_t size, TMemoryStream* s) {
            Events.push_back("Done");
            ContentType = type;
            FileSize = size;
            StreamGiven = s != nullptr;
            if (s) Body = s->Data;
        };
        h.OnHTTPError = [this](TCustomWinHTTP*, int code, TMemoryStream* s) {
            Events.push_back("HTTPError");
            ErrorCode = code;
            if (s) Body = s->Data;
        };
        h.OnConnLost = [this](TCustomWinHTTP*, const std::string&, uint64_t size, uint64_t read,
                              TMemoryStream*) {
            Events.push_back("ConnLost");
            FileSize = size;
            BytesRead = read;
        };
        h.OnHostUnreachable = [this](TCustomWinHTTP*) { Events.push_back("HostUnreachable"); };
        h.OnOutputFileError = [this](TCustomWinHTTP*) { Events.push_back("OutputFileError"); };
        h.OnAnyError = [this](TCustomWinHTTP*) { Events.push_back("AnyError"); };
        h.OnAborted = [this](TCustomWinHTTP*) { Events.push_back("Aborted"); };
        h.OnDoneInterrupted = [this](TCustomWinHTTP*) { Events.push_back("DoneInterrupted"); };
        h.OnProgress = [this](TCustomWinHTTP*, const std::string&, uint64_t dataSize, uint64_t bytesRead,
                              uint32_t elapsed, int32_t left, uint8_t percent, float, TMemoryStream*) {
            Progress.push_back({dataSize, bytesRead, elapsed, left, percent});
        };
    }
};

class WinHTTPTest : public ::testing::Test {
  protected:
    TQueueDispatcher D;
    TFakeVideoSite Site;
    test::TTempDir Dir;
    TWinHTTP Http{&D};
    TRecorder R;

    void SetUp() override { R.Attach(Http); }
    void Run(const std::string& url) {
        Http.URL = url;
        ASSERT_TRUE(Http.StartTransfer());
        ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
        PumpFor(D, 20); // nothing may follow the outcome
    }
    // A file transfer whose server stalls after the first 10000 bytes; returns once they arrived.
    std::string StartStalledFileTransfer() {
        TFakeResponse resp;
        resp.Body = TFakeVideoSite::MakeBody(100000);
        resp.StallAfter = 10000;
        resp.StallMs = 5000;
        Site.Set("/stall", resp);
        const std::string out = Dir.Path() + "partial.bin";
        Http.OutputFileName = out;
        Http.URL = Site.URL("/stall");
        EXPECT_TRUE(Http.StartTransfer());
        EXPECT_TRUE(PumpUntil(D, [&] { return !R.Progress.empty(); }));
        return out;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

using Events = std::vector<std::string>;

TEST_F(WinHTTPTest, AWholeResourceArrivesInMemoryWithProgressUpTo100Percent) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(300000);
    resp.ContentType = "video/x-flv";
    Site.Set("/a.flv", resp);
    Run(Site.URL("/a.flv"));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, resp.Body);
    EXPECT_EQ(R.FileSize, 300000u);
    EXPECT_EQ(R.ContentType, "video/x-flv");
    ASSERT_FALSE(R.Progress.empty());
    EXPECT_EQ(R.Progress.back().Percent, 100);
    EXPECT_EQ(R.Progress.back().BytesRead, 300000u);
    EXPECT_EQ(R.Progress.back().DataSize, 300000u);
    // One progress event per block of at most TransferBufferSize bytes.
    EXPECT_GE(R.Progress.size(), 300000u / 4096);
}

TEST_F(WinHTTPTest, AStartWhileBusyReturnsFalseAndLeavesTheTransferAlone) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(1000);
    resp.StallAfter = 500;
    resp.StallMs = 300;
    Site.Set("/slow", resp);
    Http.URL = Site.URL("/slow");
    ASSERT_TRUE(Http.StartTransfer());
    Http.URL = Site.URL("/other");
    EXPECT_FALSE(Http.StartTransfer());
    ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, resp.Body);
    EXPECT_EQ(Site.CountRequests("/other"), 0);
}

TEST_F(WinHTTPTest, AURLWithoutSchemeIsFetchedOverHttp) {
    TFakeResponse resp;
    resp.Body = "plain";
    Site.Set("/x", resp);
    Run(Site.Domain() + "/x");
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, "plain");
}

TEST_F(WinHTTPTest, UnreachableTargetsEndWithHostUnreachableThenAnyError) {
    for (const std::string& url : {std::string(""), std::string("http://127.0.0.1:1/nothing"),
                                   std::string("http://127.0.0.1:99999/bad-port")}) {
        SCOPED_TRACE(url);
        R.Events.clear();
        Run(url);
        EXPECT_EQ(R.Events, (Events{"HostUnreachable", "AnyError"}));
    }
}

TEST_F(WinHTTPTest, TheQueryIsDecodedAndEscapedAgain) {
    Site.Set("/q", TFakeResponse{});
    Run(Site.URL("/q?a=b c&p=+&e=%2B&c=%2C&lt=<>*"));
    const auto requests = Site.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/q?a=b%20c&p=%2B&e=%2B&c=,&lt=%3C%3E%2A");
}

TEST_F(WinHTTPTest, WithoutContentLengthPercentIsZeroAndTimeLeftIsMinusElapsed) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(50000);
    resp.NoContentLength = true;
    Site.Set("/nolen", resp);
    Run(Site.URL("/nolen"));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.FileSize, 50000u);
    ASSERT_FALSE(R.Progress.empty());
    for (const auto& p : R.Progress) {
        EXPECT_EQ(p.Percent, 0);
        EXPECT_EQ(p.Left, -static_cast<int32_t>(p.Elapsed));
        EXPECT_EQ(p.DataSize, 0u);
    }
}

TEST_F(WinHTTPTest, A404PageIsHandedOverWithTheError) {
    Run(Site.URL("/missing"));
    EXPECT_EQ(R.Events, (Events{"HTTPError", "AnyError"}));
    EXPECT_EQ(R.ErrorCode, 404);
    EXPECT_EQ(R.Body, "<html><body>Not Found</body></html>");
}

TEST_F(WinHTTPTest, AConnectionDroppedHalfwayIsReportedAsLost) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(200000);
    resp.DropAfter = 100000;
    Site.Set("/drop", resp);
    Run(Site.URL("/drop"));
    EXPECT_EQ(R.Events, (Events{"ConnLost", "AnyError"}));
    EXPECT_EQ(R.FileSize, 200000u);
    EXPECT_EQ(R.BytesRead, 100000u);
}

TEST_F(WinHTTPTest, ASoftAbortDuringTheBodyRaisesExactlyOneAborted) {
    const std::string out = StartStalledFileTransfer();
    Http.AbortTransfer(false, false);
    Http.AbortTransfer(false, false);
    ASSERT_TRUE(PumpUntil(
        D, [&] { return R.Ended(); }, 3000));
    PumpFor(D, 100);
    EXPECT_EQ(R.Events, Events{"Aborted"});
    EXPECT_FALSE(Http.IsBusy());
    EXPECT_TRUE(std::ifstream(out).good()); // kept: the abort did not ask to delete it
}

// Cancel repeated at a random moment must never leave the component busy without an outcome.
TEST_F(WinHTTPTest, ASoftAbortAtAnyMomentEndsWithExactlyOneOutcome) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(5000);
    Site.Set("/small", resp);
    Http.URL = Site.URL("/small");
    for (int i = 0; i < 120; ++i) {
        R.Events.clear();
        ASSERT_TRUE(Http.StartTransfer());
        if (i % 3 == 1) std::this_thread::yield();
        if (i % 3 == 2) std::this_thread::sleep_for(std::chrono::microseconds(200 + 20 * i));
        Http.AbortTransfer(false, false);
        ASSERT_TRUE(PumpUntil(
            D, [&] { return R.Ended(); }, 5000))
            << "run " << i;
        PumpFor(D, 2);
        const auto outcomes = std::count_if(R.Events.begin(), R.Events.end(), [](const std::string& e) {
            return e == "Done" || e == "AnyError" || e == "Aborted";
        });
        EXPECT_EQ(outcomes, 1) << "run " << i;
        EXPECT_FALSE(Http.IsBusy());
    }
}

// A partial answer is kept only when it is the piece that was asked for.
TEST_F(WinHTTPTest, APartialAnswerMustMatchTheRangeAskedFor) {
    struct TCase {
        uint32_t AskedFrom;
        std::string ContentRange;
        bool Kept;
    };
    const TCase cases[] = {
        {0, "bytes 100000-199999/200000", false}, // nothing asked: the second half is no whole
        {0, "bytes 0-99999/100000", true},        // nothing asked, but the piece is the whole
        {0, "bytes 0-99999/*", false},
        {0, "garbage", false},
        {100000, "bytes 100000-199999/200000", true},
        {100000, "bytes 0-99999/200000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ContentRange + " for a request from " + std::to_string(c.AskedFrom));
        TFakeResponse resp;
        resp.Status = 206;
        resp.Body = TFakeVideoSite::MakeBody(100000);
        resp.ExtraHeaders = {"Content-Range: " + c.ContentRange};
        Site.Set("/part", resp);
        R = TRecorder{};
        R.Attach(Http);
        Http.Range.StartRange = c.AskedFrom;
        Run(Site.URL("/part"));
        if (c.Kept)
            EXPECT_EQ(R.Events, Events{"Done"});
        else
            EXPECT_EQ(R.Events, (Events{"HTTPError", "AnyError"}));
    }
}

TEST_F(WinHTTPTest, AnExclusiveOutputNeverWritesThroughAPlantedLink) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(5000);
    Site.Set("/x", resp);
    const std::string victim = Dir.Write("victim.txt", "user data");
    const std::string out = Dir.Path() + "planted.part";
    ASSERT_EQ(::symlink(victim.c_str(), out.c_str()), 0);
    Http.OutputFileName = out;
    Http.OutputFileExclusive = true;
    Run(Site.URL("/x"));
    EXPECT_EQ(R.Events, (Events{"AnyError", "OutputFileError"}));
    EXPECT_EQ(ReadFile(victim), "user data");
}

TEST_F(WinHTTPTest, LongQueriesAreSentWholeUpToTheCap) {
    const std::string query(5000, 'q');
    EXPECT_TRUE(SplitURL("http://h/p?" + query).Valid);
    EXPECT_FALSE(SplitURL("http://h/p?" + std::string(MaxURLPartSize + 1, 'q')).Valid);
    TFakeResponse resp;
    resp.Body = "ok";
    Site.Set("/long", resp);
    Run(Site.URL("/long?" + query));
    EXPECT_EQ(R.Events, Events{"Done"});
    const auto requests = Site.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/long?" + query);
}

TEST_F(WinHTTPTest, AnImmediateAbortReportsAtOnceAndCanDeleteTheFile) {
    const std::string out = StartStalledFileTransfer();
    Http.AbortTransfer(true, true);
    EXPECT_EQ(R.Events, Events{"Aborted"});
    EXPECT_FALSE(Http.IsBusy());
    // The abandoned worker removes the file when it notices the stop, raising nothing.
    EXPECT_TRUE(PumpUntil(
        D, [&] { return !std::ifstream(out).good(); }, 5000));
    PumpFor(D, 50);
    EXPECT_EQ(R.Events, Events{"Aborted"});
}

TEST_F(WinHTTPTest, AnOutputFileReceivesTheBodyAndNoStreamIsHandedOver) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(123456);
    Site.Set("/f", resp);
    Http.OutputFileName = Dir.Path() + "out.bin";
    Run(Site.URL("/f"));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_FALSE(R.StreamGiven);
    EXPECT_EQ(ReadFile(Http.OutputFileName), resp.Body);
}

TEST_F(WinHTTPTest, AResumeContinuesTheFileFromItsEnd) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(100000);
    Site.Set("/r", resp);
    const std::string out = Dir.Write("r.bin", resp.Body.substr(0, 40000));
    Http.OutputFileName = out;
    Http.URL = Site.URL("/r");
    ASSERT_TRUE(Http.StartRangeTransfer(30000, 0));
    ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.FileSize, 100000u);
    EXPECT_EQ(ReadFile(out), resp.Body);
    EXPECT_EQ(Site.Requests().at(0).Header("Range"), "bytes=30000-");
    EXPECT_EQ(R.Progress.back().Percent, 100);
}

TEST_F(WinHTTPTest, AResumeWhoseServerIgnoresRangesRewritesTheFileFromTheStart) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(50000);
    resp.IgnoreRange = true;
    Site.Set("/ign", resp);
    const std::string out = Dir.Write("ign.bin", std::string(70000, 'x'));
    Http.OutputFileName = out;
    Http.URL = Site.URL("/ign");
    ASSERT_TRUE(Http.StartRangeTransfer(100, 0));
    ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.FileSize, 50000u);
    EXPECT_EQ(ReadFile(out), resp.Body);
}

// The writes reported to a caller following the output file are where the bytes went: one run to
// the file's end, from 0, or after the block a resume compares with what is there.
TEST_F(WinHTTPTest, OutputWritesAreReportedWhereTheyLand) {
    const std::string body = TFakeVideoSite::MakeBody(100000);
    const struct {
        const char* Name;
        std::string Existing;
        uint32_t From;
        bool IgnoreRange;
        uint64_t FirstOffset;
    } cases[] = {
        {"a new file", "", 0, false, 0},
        {"a resume", body.substr(0, 40000), 30000, false, 30000 + Http.TransferBufferSize},
        {"a resume the server ignores", std::string(70000, 'x'), 100, true, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeResponse resp;
        resp.Body = body;
        resp.IgnoreRange = c.IgnoreRange;
        const std::string path = "/w" + std::to_string(++n);
        Site.Set(path, resp);
        const std::string out = Dir.Path() + "w" + std::to_string(n);
        if (!c.Existing.empty()) Dir.Write("w" + std::to_string(n), c.Existing);
        std::mutex m;
        std::vector<std::pair<uint64_t, uint64_t>> writes;
        Http.OnOutputWritten = [&](uint64_t offset, uint64_t length) {
            std::lock_guard lock(m);
            writes.emplace_back(offset, length);
            return true;
        };
        Http.OutputFileName = out;
        Http.URL = Site.URL(path);
        R.Events.clear();
        ASSERT_TRUE(Http.StartRangeTransfer(c.From, 0));
        ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
        EXPECT_EQ(ReadFile(out), body);
        std::lock_guard lock(m);
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.front().first, c.FirstOffset);
        for (size_t i = 1; i < writes.size(); ++i)
            EXPECT_EQ(writes[i].first, writes[i - 1].first + writes[i - 1].second) << "write " << i;
        EXPECT_EQ(writes.back().first + writes.back().second, body.size());
    }
}

TEST_F(WinHTTPTest, AResumeWhoseOverlapDiffersIsRetriedThenGivenUp) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(50000);
    Site.Set("/ov", resp);
    const std::string out = Dir.Write("ov.bin", std::string(20000, 'x'));
    Http.OutputFileName = out;
    Http.URL = Site.URL("/ov");
    ASSERT_TRUE(Http.StartRangeTransfer(10000, 0));
    ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
    EXPECT_EQ(R.Events, (Events{"HostUnreachable", "AnyError"}));
    EXPECT_EQ(Site.CountRequests("/ov"), 4);
}

TEST_F(WinHTTPTest, A416ForAnAlreadyCompleteFileIsProbedAndReportedAsOutputFileError) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(5000);
    Site.Set("/done", resp);
    const std::string out = Dir.Write("done.bin", resp.Body);
    Http.OutputFileName = out;
    Http.URL = Site.URL("/done");
    ASSERT_TRUE(Http.StartRangeTransfer(5000, 0));
    ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
    EXPECT_EQ(R.Events, (Events{"AnyError", "OutputFileError"}));
    const auto requests = Site.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Header("Range"), "bytes=0-");
    EXPECT_EQ(ReadFile(out), resp.Body);
}

TEST_F(WinHTTPTest, A416ForAShorterResourceStartsAgainFromZero) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(5000);
    Site.Set("/short", resp);
    const std::string out = Dir.Write("short.bin", std::string(8000, 'x'));
    Http.OutputFileName = out;
    Http.URL = Site.URL("/short");
    ASSERT_TRUE(Http.StartRangeTransfer(8000, 0));
    ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(ReadFile(out), resp.Body);
}

TEST_F(WinHTTPTest, RangesAreSentAsAsked) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(1000);
    Site.Set("/rg", resp);
    Http.URL = Site.URL("/rg");
    ASSERT_TRUE(Http.StartRangeTransfer(0, 499));
    ASSERT_TRUE(PumpUntil(D, [&] { return R.Ended(); }));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, resp.Body.substr(0, 500));
    EXPECT_EQ(Site.Requests().at(0).Header("Range"), "bytes=0-499");
    // The Range property serves when the start gives none.
    R.Events.clear();
    Http.Range.StartRange = 100;
    Run(Site.URL("/rg"));
    EXPECT_EQ(Site.Requests().at(1).Header("Range"), "bytes=100-");
    EXPECT_EQ(R.Body, resp.Body.substr(100));
}

TEST_F(WinHTTPTest, FileURLsAreReadAndAMissingFileIs404) {
    const std::string content = TFakeVideoSite::MakeBody(10000);
    const std::string path = Dir.Write("local.bin", content);
    Run("file://" + path);
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, content);
    R.Events.clear();
    Run("file://" + Dir.Path() + "none.bin");
    EXPECT_EQ(R.Events, (Events{"HTTPError", "AnyError"}));
    EXPECT_EQ(R.ErrorCode, 404);
}

TEST_F(WinHTTPTest, HeaderInfoCanStopTheDownload) {
    TFakeResponse resp;
    resp.Body = "abc";
    resp.ExtraHeaders = {"ETag: \"v1\"", "Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT"};
    Site.Set("/h", resp);
    int status = 0;
    std::string etag;
    TDateTime modified = 0;
    Http.OnHeaderInfo = [&](TCustomWinHTTP*, int code, const std::string& raw, const std::string&,
                            const std::string&, const std::string&, uint64_t length, const std::string&,
                            TDateTime, TDateTime lm, TDateTime, const std::string& tag, bool& cont) {
        status = code;
        etag = tag;
        modified = lm;
        EXPECT_NE(raw.find("HTTP/1.1 200"), std::string::npos);
        EXPECT_EQ(length, 3u);
        cont = false;
    };
    Run(Site.URL("/h"));
    EXPECT_EQ(R.Events, Events{"DoneInterrupted"});
    EXPECT_EQ(status, 200);
    EXPECT_EQ(etag, "\"v1\"");
    EXPECT_NEAR(modified, ParseHTTPDate("Sun, 06 Nov 1994 08:49:37 GMT"), 1e-9);
}

TEST_F(WinHTTPTest, APasswordRequestSuppliesCredentialsAndTriesAgain) {
    TFakeResponse resp;
    resp.Body = "secret";
    resp.RequireBasicAuth = "ann:pw";
    Site.Set("/auth", resp);
    std::string realm;
    Http.OnPasswordRequest = [&](TCustomWinHTTP* h, const std::string& r, bool& tryAgain) {
        realm = r;
        h->Username = "ann";
        h->Password = "pw";
        tryAgain = true;
    };
    Run(Site.URL("/auth"));
    EXPECT_EQ(realm, "Fake Site");
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, "secret");
    // Credentials in the URL take the place of the properties.
    R.Events.clear();
    Http.Username.clear();
    Http.OnPasswordRequest = nullptr;
    Run("http://ann:pw@" + Site.Domain() + "/auth");
    EXPECT_EQ(R.Events, Events{"Done"});
}

TEST_F(WinHTTPTest, AFormPostSendsItsDataAndRedirectsAreFollowed) {
    TFakeResponse target;
    target.Body = "landed";
    Site.Set("/target", target);
    TFakeResponse redirect;
    redirect.Status = 302;
    redirect.ExtraHeaders = {"Location: /target"};
    Site.Set("/form", redirect);
    std::string redirectedTo;
    Http.OnRedirected = [&](TCustomWinHTTP*, const std::string& url) { redirectedTo = url; };
    Http.POSTData = "a=1&b=2";
    Run(Site.URL("/form"));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, "landed");
    EXPECT_EQ(redirectedTo, Site.URL("/target"));
    const auto requests = Site.Requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Body, "a=1&b=2");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

// Without a Content-Length only the end of the connection tells that the body is whole: a
// stalled one is lost all the same.
TEST_F(WinHTTPTest, AStalledResponseEndsAfterTheReceiveTimeout) {
    for (const bool noLength : {false, true}) {
        SCOPED_TRACE(noLength ? "without Content-Length" : "with Content-Length");
        TFakeResponse resp;
        resp.Body = TFakeVideoSite::MakeBody(20000);
        resp.NoContentLength = noLength;
        resp.StallAfter = 5000;
        resp.StallMs = 10000;
        Site.Set("/stuck", resp);
        R = TRecorder{};
        R.Attach(Http);
        Http.Timeouts.ReceiveTimeout = 300;
        Run(Site.URL("/stuck"));
        EXPECT_EQ(R.Events, (Events{"ConnLost", "AnyError"}));
        EXPECT_EQ(R.BytesRead, 5000u);
    }
}

TEST_F(WinHTTPTest, AWaitingStartReturnsAfterTheOutcome) {
    TFakeResponse resp;
    resp.Body = "wait";
    Site.Set("/w", resp);
    Http.URL = Site.URL("/w");
    EXPECT_TRUE(Http.StartTransfer(true));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, "wait");
}

TEST_F(WinHTTPTest, AWaitingStartStoppedByItsTimeoutReturnsFalseWithoutEvents) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(10000);
    resp.StallAfter = 0;
    resp.StallMs = 3000;
    Site.Set("/quiet", resp);
    Http.OnProgress = nullptr;
    Http.SetWaitTimeout(200);
    int expired = 0;
    Http.OnWaitTimeoutExpired = [&](TCustomWinHTTP* sender, bool& terminate) {
        EXPECT_EQ(sender, &Http);
        ++expired;
        EXPECT_TRUE(terminate);
    };
    Http.URL = Site.URL("/quiet");
    EXPECT_FALSE(Http.StartTransfer(true));
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(Http.IsBusy());
    PumpFor(D, 1500);
    EXPECT_TRUE(R.Events.empty());
    // The component is ready for the next start.
    Site.Set("/next", TFakeResponse{});
    Run(Site.URL("/next"));
    EXPECT_EQ(R.Events, Events{"Done"});
}

TEST_F(WinHTTPTest, ABodyThatCannotBeKeptWholeIsNotReportedAsDone) {
    TFakeResponse resp;
    resp.Body = TFakeVideoSite::MakeBody(100000);
    resp.NoContentLength = true;
    Site.Set("/big", resp);
    // Memory limit.
    Http.MaxMemorySize = 50000;
    Run(Site.URL("/big"));
    EXPECT_EQ(R.Events, (Events{"ConnLost", "AnyError"}));
    // A full disk.
    R.Events.clear();
    Http.MaxMemorySize = 0;
    Http.OutputFileName = "/dev/full";
    Run(Site.URL("/big"));
    EXPECT_EQ(R.Events, (Events{"AnyError", "OutputFileError"}));
}

TEST_F(WinHTTPTest, AnOutputFileThatCannotBeCreatedIsAnOutputFileError) {
    TFakeResponse resp;
    resp.Body = "xyz";
    Site.Set("/nf", resp);
    Http.OutputFileName = Dir.Path() + "no/such/folder/f.bin";
    Run(Site.URL("/nf"));
    EXPECT_EQ(R.Events, (Events{"AnyError", "OutputFileError"}));
    // Without a Content-Length the body is collected in memory instead.
    R.Events.clear();
    resp.NoContentLength = true;
    Site.Set("/nf", resp);
    Run(Site.URL("/nf"));
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, "xyz");
}

TEST_F(WinHTTPTest, ConnectionStatusNotificationsComeInOrder) {
    Site.Set("/s", TFakeResponse{});
    std::vector<int> codes;
    std::thread::id eventThread;
    void* request = nullptr;
    Http.OnBeforeSendRequest = [&](TCustomWinHTTP*, void* h) { request = h; };
    Http.OnConnectionStatus = [&](TCustomWinHTTP*, int code, const std::string& text) {
        codes.push_back(code);
        eventThread = std::this_thread::get_id();
        EXPECT_EQ(text, ConnectionStatusText(code));
    };
    Run(Site.URL("/s"));
    EXPECT_NE(eventThread, std::this_thread::get_id()); // raised on the worker
    const std::vector<int> expected = {60, 11, 20, 21, 30, 31, 40, 41, 100};
    std::vector<int> seen;
    for (int c : codes)
        if (std::find(expected.begin(), expected.end(), c) != expected.end()) seen.push_back(c);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(codes.back(), 70);
    EXPECT_NE(request, nullptr);
}

// A server on 127.0.0.1 that takes one connection only and answers every request on it, keeping
// it open; a second connection is refused. Answers "<n>" to the n-th request.
class TOneConnectionServer {
  public:
    TOneConnectionServer() {
        FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(FListen, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(FListen, 4) != 0 ||
            ::getsockname(FListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        Port = ntohs(addr.sin_port);
        FThread = std::thread([this] { Serve(); });
    }
    ~TOneConnectionServer() {
        FStop = true;
        if (FThread.joinable()) FThread.join();
        if (FListen >= 0) ::close(FListen);
    }
    int Port = 0;
    std::atomic<int> Answered{0};

  private:
    void Serve() {
        pollfd p{FListen, POLLIN, 0};
        while (!FStop && ::poll(&p, 1, 50) == 0) {
        }
        const int fd = FStop ? -1 : ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
        ::close(FListen); // no second connection
        FListen = -1;
        std::string in;
        char buf[4096];
        pollfd c{fd, POLLIN, 0};
        while (fd >= 0 && !FStop) {
            if (::poll(&c, 1, 50) <= 0) continue;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
            for (size_t end; (end = in.find("\r\n\r\n")) != std::string::npos;) {
                in.erase(0, end + 4);
                const std::string body = std::to_string(++Answered);
                const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                           "\r\n\r\n" + body;
                if (::write(fd, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) break;
            }
        }
        if (fd >= 0) ::close(fd);
    }
    int FListen = -1;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

TEST(WinHTTPShare, TransfersOneAfterAnotherReuseTheSharedConnection) {
    TOneConnectionServer server;
    ASSERT_NE(server.Port, 0);
    TQueueDispatcher d;
    const auto share = MakeConnectionShare();
    for (const char* expected : {"1", "2", "3"}) {
        SCOPED_TRACE(expected);
        TWinHTTP http(&d); // a component (and worker) of its own, as each file of an update has
        TRecorder r;
        r.Attach(http);
        http.ConnectionShare = share;
        http.URL = "http://127.0.0.1:" + std::to_string(server.Port) + "/f";
        ASSERT_TRUE(http.StartTransfer());
        ASSERT_TRUE(PumpUntil(d, [&] { return r.Ended(); }));
        EXPECT_EQ(r.Events, Events{"Done"});
        EXPECT_EQ(r.Body, expected); // the server refuses a second connection
    }
}

TEST_F(WinHTTPTest, AConfiguredProxyCarriesTheRequestWithItsCredentials) {
    TFakeResponse resp;
    resp.Body = "via proxy";
    Site.Set("/p", resp);
    Http.Proxy.AccessType = atUseProxy;
    Http.Proxy.ProxyServer = "127.0.0.1";
    Http.Proxy.ProxyPort = static_cast<uint32_t>(Site.Port());
    Http.Proxy.ProxyUsername = "pu";
    Http.Proxy.ProxyPassword = "pp";
    // The name is never resolved: the proxy on 127.0.0.1 gets the whole address.
    Run("http://video.example/p");
    EXPECT_EQ(R.Events, Events{"Done"});
    EXPECT_EQ(R.Body, "via proxy");
    const auto requests = Site.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ProxiedHost, "video.example");
    EXPECT_EQ(requests[0].Header("Proxy-Authorization"), "Basic cHU6cHA=");
    // The bypass list sends its hosts directly.
    R.Events.clear();
    Http.Proxy.ProxyBypass = "127.0.0.1;";
    Run(Site.URL("/p"));
    EXPECT_EQ(Site.Requests().at(1).ProxiedHost, "");
    TWinHTTPProxy copy;
    copy.Assign(&Http.Proxy);
    EXPECT_EQ(copy.ProxyUsername, "pu");
    copy.Assign(nullptr);
    EXPECT_EQ(copy.ProxyPort, 8080u);
    EXPECT_EQ(copy.ProxyBypass, "127.0.0.1;");
}

TEST(WinHTTPUrl, SplittingDecodesEveryPartAndKeepsDefaults) {
    const TURLParts p = SplitURL("https://us%40r:p%3Aw@Host.example:8443/a%20b/c?x=%2B#frag");
    EXPECT_TRUE(p.Valid);
    EXPECT_EQ(p.Scheme, "https");
    EXPECT_EQ(p.UserName, "us@r");
    EXPECT_EQ(p.Password, "p:w");
    EXPECT_EQ(p.Host, "Host.example");
    EXPECT_EQ(p.Port, 8443);
    EXPECT_EQ(p.Path, "/a b/c");
    EXPECT_EQ(p.ExtraInfo, "?x=+#frag");
    EXPECT_EQ(EncodeURLPath(""), "/");
    EXPECT_EQ(EncodeURLPath("/a b%#?+"), "/a%20b%25%23%3F+");
    EXPECT_EQ(SplitURL("example.com").Port, 80);
    EXPECT_EQ(SplitURL("example.com").Scheme, "http");
    EXPECT_EQ(EncodeExtraInfo("?a b#%*+<>\x01\xC3\xA9,"), "?a%20b%23%25%2A%2B%3C%3E%01%C3%A9,");
}

TEST(WinHTTPLogin, StoredCredentialsRoundTripAndAreScrambled) {
    const std::string block = EncodeLoginInfo("ann", "secret");
    ASSERT_EQ(block.size(), 1u + 1 + 3 + 6);
    EXPECT_EQ(static_cast<uint8_t>(block[0]), 10);
    EXPECT_EQ(block.find("secret"), std::string::npos);
    std::string user, pass;
    ASSERT_TRUE(DecodeLoginInfo(block, user, pass));
    EXPECT_EQ(user, "ann");
    EXPECT_EQ(pass, "secret");
    EXPECT_FALSE(DecodeLoginInfo(block.substr(0, 5), user, pass));
    EXPECT_FALSE(DecodeLoginInfo("", user, pass));
    EXPECT_THROW(EncodeLoginInfo(std::string(200, 'u'), std::string(100, 'p')), std::length_error);
}

TEST(WinHTTPStatus, TextsComeFromTheTable) {
    EXPECT_STREQ(ConnectionStatusText(10), "Resolving name");
    EXPECT_STREQ(ConnectionStatusText(110), "Redirect");
    EXPECT_STREQ(ConnectionStatusText(999), "Unknown status");
}

// The three layouts of HTTP/1.1 for 6 November 1994, 08:49:37 universal time.
class HttpDateTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        FOldTz = tz ? tz : "";
        FHadTz = tz != nullptr;
    }
    void TearDown() override {
        if (FHadTz)
            setenv("TZ", FOldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string FOldTz;
    bool FHadTz = false;
};

TEST_P(HttpDateTest, GivesTheMomentInLocalTime) {
    const double expectedUtc = UnixToDateTime(784111777.0);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_NEAR(ParseHTTPDate(GetParam()), expectedUtc, 1e-7);
    setenv("TZ", "EST5", 1); // five hours behind, no daylight time
    tzset();
    EXPECT_NEAR(ParseHTTPDate(GetParam()), expectedUtc - 5.0 / 24, 1e-7);
}
INSTANTIATE_TEST_SUITE_P(Layouts, HttpDateTest,
                         ::testing::Values("Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                                           "Sun Nov  6 08:49:37 1994", "  sun, 06 nov 1994 09:49:37 +0100"));

TEST(HttpDate, UnreadableTextsGiveZeroBeforeTheZoneShift) {
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(ParseHTTPDate("garbage"), 0.0);
    EXPECT_EQ(ParseHTTPDate("Sun, 31 Feb 1994 08:49:37 GMT"), 0.0);
    unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace mw
