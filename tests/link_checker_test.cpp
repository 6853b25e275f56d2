// The link checker against a web server of the test's own on 127.0.0.1:
// what each kind of answer comes back as, what the checker sends, the limit
// per server, and stopping a check, on the calling thread and on the
// window's.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "platform/link_checker.h"
#include "platform/pm.h"
#include "tests/support/owner_window.h"
#include "tests/support/pump.h"
#include "tests/support/web_server.h"

namespace {

// A port on 127.0.0.1 that nobody listens on.
int UnusedPort()
{
    // The zeroed address leaves the port at 0, so bind lets the system choose a free one and
    // getsockname reads back which it was. The socket never listens and is closed before the
    // return, so a connection to that port is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

// A server that answers a GET properly but a HEAD with garbage or with
// nothing at all, one connection after the other, until it goes.
class BadHeadServer {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns: the connection waits in the queue until Serve accepts it. The
    // port is the system's choice, which is why Url() can only be built afterwards.
    explicit BadHeadServer(std::string headAnswer) : headAnswer_(std::move(headAnswer))
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        listen(listener_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~BadHeadServer()
    {
        // Shutting the listening socket down makes the accept that Serve blocks in fail, which
        // ends the thread. The descriptor is closed only after the join, so that the thread can
        // not call accept on a number that is closed or already used for something else.
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    // The thread holds a pointer to this object and the destructor closes the descriptor, so a
    // copy would end up sharing both.
    BadHeadServer(const BadHeadServer&) = delete;
    BadHeadServer& operator=(const BadHeadServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<std::string> methods;  // of the requests, in order; read once the server is gone

private:
    void Serve()
    {
        for (;;) {
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string request;
            char buffer[1024];
            // One read may bring only part of the request, so the pieces are collected until the
            // blank line that ends the headers. A client that closes early, or a read error,
            // leaves the loop with what has come so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = read(connection, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // The method is the text before the first space: "HEAD / HTTP/1.1" gives "HEAD".
            // Without a space, find returns npos and the whole text is stored.
            methods.push_back(request.substr(0, request.find(' ')));
            // Only a HEAD gets the bad answer. The good one announces an empty body and the end of
            // the connection, which fits the close below: a connection carries one request, and
            // the next one has to connect again.
            const std::string answer = methods.back() == "HEAD"
                                           ? headAnswer_
                                           : "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // With an empty headAnswer_ this sends no bytes, so the client sees the connection end
            // without any answer.
            [[maybe_unused]] const ssize_t written = write(connection, answer.data(), answer.size());
            close(connection);
        }
    }

    std::string headAnswer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

void Redirect(httplib::Response& response, int status, const std::string& location)
{
    // The location goes out exactly as given, so a route can redirect to a relative path or to
    // another scheme.
    response.status = status;
    response.set_header("Location", location);
}

// Sets up the routes that the tests ask for and starts the server before each test. The server
// library hands a HEAD to the Get handler of its path too, so these handlers see both methods.
// They run on the server's threads, which is why what they share with the test is atomic or behind
// a lock.
class LinkCheckerTest : public ::testing::Test {
protected:
    LinkCheckerTest()
    {
        httplib::Server& s = web_.server();
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("fine", "text/plain"); });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& r) { Redirect(r, 301, "/ok"); });
        s.Get("/found", [](const httplib::Request&, httplib::Response& r) { Redirect(r, 302, "/ok"); });
        // A relative target: "ok" resolved against /permanent is /ok. The case table expects the
        // full URL in the hop, so the checker has to report the resolved location.
        s.Get("/permanent", [](const httplib::Request&, httplib::Response& r) { Redirect(r, 308, "ok"); });
        s.Get("/moved-found", [](const httplib::Request&, httplib::Response& r) { Redirect(r, 301, "/found"); });
        s.Get("/found-moved", [](const httplib::Request&, httplib::Response& r) { Redirect(r, 302, "/moved"); });
        s.Get("/moved-gone", [](const httplib::Request&, httplib::Response& r) { Redirect(r, 301, "/gone"); });
        s.Get("/gone", [](const httplib::Request&, httplib::Response& r) { r.status = 410; });
        s.Get("/error", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        s.Get("/forbidden", [](const httplib::Request&, httplib::Response& r) { r.status = 403; });
        // Leads back to itself, so only the checker's limit on redirects ends it.
        s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { Redirect(r, 302, "/loop"); });
        // The port is read when a request comes, because it is known only once the server has
        // started.
        s.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& r) {
            Redirect(r, 302, "ftp://127.0.0.1:" + std::to_string(web_.port()) + "/");
        });
        s.Get("/to-file",
              [](const httplib::Request&, httplib::Response& r) { Redirect(r, 302, "file:///etc/passwd"); });
        // A server that refuses HEAD but answers a GET.
        s.Get("/no-head", [this](const httplib::Request& q, httplib::Response& r) {
            if (q.method == "HEAD") {
                r.status = 405;
                return;
            }
            // Only a GET gets this far. The handler sets no status: the server library cuts the
            // body to the range asked for and answers 206, the status the case table expects.
            Note("range", q.get_header_value("Range"));
            r.set_content(std::string(100000, 'x'), "text/plain");
        });
        s.Get("/agent", [this](const httplib::Request& q, httplib::Response&) {
            Note("agent", q.get_header_value("User-Agent"));
        });
        // The cookie's path covers /cookie-back, so a client that kept cookies would send it with
        // the very next request.
        s.Get("/cookie", [](const httplib::Request&, httplib::Response& r) {
            r.set_header("Set-Cookie", "session=1; Path=/");
            Redirect(r, 302, "/cookie-back");
        });
        s.Get("/cookie-back", [this](const httplib::Request& q, httplib::Response&) {
            // "none" is written out so that a request without a cookie differs from no request at
            // all, for which NoteOf returns an empty string.
            Note("cookie", q.has_header("Cookie") ? q.get_header_value("Cookie") : "none");
        });
        // Answers only once the test lets it (or after ten seconds).
        s.Get("/hold", [this](const httplib::Request&, httplib::Response&) {
            for (int i = 0; i < 1000 && !released_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        // Counts the requests it serves at once.
        s.Get("/count", [this](const httplib::Request&, httplib::Response&) {
            // Raises mostServing_ to now unless it is that high already. A failed exchange loads
            // the current value into seen and the test is repeated: with now 3 and seen 1, another
            // thread storing 2 leads to a second try, while one storing 4 ends the loop.
            const int now = ++serving_;
            int seen = mostServing_;
            while (now > seen && !mostServing_.compare_exchange_weak(seen, now)) {
            }
            // Keeps the request open for a while so that requests sent together overlap here;
            // handlers that returned at once might never be counted together.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --serving_;
        });
        EXPECT_TRUE(web_.Start());
    }
    ~LinkCheckerTest() override
    {
        // Set before the stop, so that handlers still waiting in /hold leave their loop at the
        // next step of 10 ms instead of running out their ten seconds.
        released_ = true;
        // The handlers use members declared after web_, which are destroyed before it. The server
        // is therefore stopped here, while they all still exist.
        web_.Stop();
    }

    void Note(const std::string& key, const std::string& value)
    {
        const std::lock_guard<std::mutex> locked(notesLock_);
        notes_[key] = value;
    }
    std::string NoteOf(const std::string& key)
    {
        const std::lock_guard<std::mutex> locked(notesLock_);
        return notes_[key];
    }

    // The answers to the URLs, by their index.
    std::map<ULONG, LinkAnswer> Check(const std::vector<std::string>& urls, const LinkCheckLimits& limits,
                                      bool* ran = nullptr)
    {
        std::vector<LinkQuestion> questions;
        // The size before the push becomes the Id, so the Ids are 0, 1, 2 and so on, and an
        // answer's key is the index of its URL.
        for (const std::string& url : urls)
            questions.push_back(LinkQuestion{static_cast<ULONG>(questions.size()), url});
        std::map<ULONG, LinkAnswer> answers;
        // Nothing sets this, so the check runs to its end.
        const std::atomic<bool> stop{false};
        // The callback fills a local map without a lock, and the map is returned right after the
        // call. This relies on CheckLinksNow delivering its answers before it returns.
        const bool checked = CheckLinksNow(questions, limits, stop, [&answers](LinkAnswer&& answer) {
            // Tested before the answer is stored, since a second answer with the same Id would
            // replace the first unnoticed.
            EXPECT_EQ(answers.count(answer.Id), 0U) << "answered twice";
            answers[answer.Id] = std::move(answer);
        });
        if (ran != nullptr)
            *ran = checked;
        return answers;
    }

    WebServer web_;
    std::atomic<bool> released_{false};
    std::atomic<int> serving_{0};
    std::atomic<int> mostServing_{0};
    std::mutex notesLock_;
    std::map<std::string, std::string> notes_;
};

// One link and what its answer must hold. The statuses stay empty where no HTTP answer is
// expected, as with files and failed connections.
struct Case {
    std::string url;
    LinkFailure failure;
    std::vector<LONG> statuses;  // of the hops
    std::string firstLocation;   // of the first hop
};

TEST_F(LinkCheckerTest, AnswersEveryKindOfLink)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string there = folder.path().toStdString() + "/page one.html";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the check looks for it. The space in its name lets the cases below try it both as %20
    // and as it is.
    std::ofstream(there) << "<p>here</p>";
    const std::string ok = web_.Url("/ok");
    // The order matters: a row's index is the Id of its question, and rows 1 and 4 are looked up
    // by number at the end. The https row fails as Tls because the server speaks plain HTTP on
    // that port.
    const Case cases[] = {
        {ok, LinkFailure::None, {200}, ""},
        {web_.Url("/moved"), LinkFailure::None, {301, 200}, ok},
        {web_.Url("/found"), LinkFailure::None, {302, 200}, ok},
        {web_.Url("/permanent"), LinkFailure::None, {308, 200}, ok},
        {web_.Url("/moved-found"), LinkFailure::None, {301, 302, 200}, web_.Url("/found")},
        {web_.Url("/found-moved"), LinkFailure::None, {302, 301, 200}, web_.Url("/moved")},
        {web_.Url("/moved-gone"), LinkFailure::None, {301, 410}, web_.Url("/gone")},
        {web_.Url("/gone"), LinkFailure::None, {410}, ""},
        {web_.Url("/nothing-here"), LinkFailure::None, {404}, ""},
        {web_.Url("/error"), LinkFailure::None, {500}, ""},
        {web_.Url("/forbidden"), LinkFailure::None, {403}, ""},
        {web_.Url("/no-head"), LinkFailure::None, {206}, ""},
        {web_.Url("/loop"), LinkFailure::TooManyRedirects, {302, 302, 302, 302}, web_.Url("/loop")},
        {web_.Url("/to-ftp"), LinkFailure::Other, {302}, "ftp://127.0.0.1:" + std::to_string(web_.port()) + "/"},
        {web_.Url("/to-file"), LinkFailure::Other, {302}, "file:///etc/passwd"},
        {"ftp://127.0.0.1:" + std::to_string(web_.port()) + "/", LinkFailure::Other, {}, ""},
        {"HTTP://nowhere.invalid/", LinkFailure::NoSuchHost, {}, ""},
        {web_.Url("/ok", "https"), LinkFailure::Tls, {}, ""},
        {"http://127.0.0.1:" + std::to_string(UnusedPort()) + "/", LinkFailure::Refused, {}, ""},
        {"file://" + folder.path().toStdString() + "/page%20one.html", LinkFailure::None, {}, ""},
        {"FILE://localhost" + there, LinkFailure::None, {}, ""},
        {"file:" + folder.path().toStdString() + "/missing.html", LinkFailure::NoSuchFile, {}, ""},
        {"file://" + there + "/below", LinkFailure::NoSuchFile, {}, ""},
        {"file://elsewhere.example/page.html", LinkFailure::Other, {}, ""},
    };
    std::vector<std::string> urls;
    for (const Case& c : cases)
        urls.push_back(c.url);
    LinkCheckLimits limits;
    // Three redirects are followed and the fourth is not, so /loop gives four hops of 302: the
    // first answer and one for each redirect followed.
    limits.Redirects = 3;
    bool ran = false;
    const std::map<ULONG, LinkAnswer> answers = Check(urls, limits, &ran);
    EXPECT_TRUE(ran);
    // Has to stop the test on a mismatch, because at(i) below throws for a missing Id.
    ASSERT_EQ(answers.size(), std::size(cases));
    for (ULONG i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const LinkAnswer& answer = answers.at(i);
        SCOPED_TRACE(c.url + " (" + answer.Detail + ")");
        EXPECT_EQ(answer.Failure, c.failure);
        std::vector<LONG> statuses;
        for (const LinkHop& hop : answer.Hops)
            statuses.push_back(hop.Status);
        EXPECT_EQ(statuses, c.statuses);
        if (!answer.Hops.empty()) {
            EXPECT_EQ(answer.Hops.front().Location, c.firstLocation);
            // A chain that ended well has a last hop leading nowhere. One given up on, like /loop
            // or /to-ftp, ends with the hop whose target was not followed.
            EXPECT_EQ(answer.Hops.back().Location.empty(), answer.Failure == LinkFailure::None);
        }
        EXPECT_EQ(answer.Detail.empty(), answer.Failure == LinkFailure::None);
    }
    // Both a single redirect and the chain from /moved-found through /found must report the
    // address they ended at, not the one asked for.
    EXPECT_EQ(answers.at(1).FinalUrl, ok);
    EXPECT_EQ(answers.at(4).FinalUrl, ok);
    // The GET after a refused HEAD asks for one byte.
    EXPECT_EQ(NoteOf("range"), "bytes=0-0");
}

TEST_F(LinkCheckerTest, AsksWithAGetWhenAServerGarblesItsAnswerToAHead)
{
    // The empty answer is a connection closed without a byte; the other has a blank line where
    // headers end but no status line.
    for (const char* headAnswer : {"", "garbage\r\n\r\n"}) {
        SCOPED_TRACE(headAnswer);
        std::map<ULONG, LinkAnswer> answers;
        std::vector<std::string> methods;
        {
            BadHeadServer server(headAnswer);
            answers = Check({server.Url()}, LinkCheckLimits{});
            methods = server.methods;
        }
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_EQ(answers.at(0).Failure, LinkFailure::None) << answers.at(0).Detail;
        // The failed HEAD leaves no hop behind: only the GET that followed is recorded, with its
        // 200.
        ASSERT_EQ(answers.at(0).Hops.size(), 1U);
        EXPECT_EQ(answers.at(0).Hops[0].Status, 200);
        EXPECT_EQ(methods, (std::vector<std::string>{"HEAD", "GET"}));
    }
}

TEST_F(LinkCheckerTest, GivesUpOnASlowServer)
{
    LinkCheckLimits limits;
    // Far below the ten seconds /hold can take, so the time-out comes first. The second URL is on
    // the same server and must still get its answer.
    limits.TimeoutMs = 300;
    const std::map<ULONG, LinkAnswer> answers = Check({web_.Url("/hold"), web_.Url("/ok")}, limits);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers.at(0).Failure, LinkFailure::TimedOut);
    EXPECT_EQ(answers.at(1).Failure, LinkFailure::None);
    EXPECT_FALSE(released_);
}

TEST_F(LinkCheckerTest, NamesItselfAndKeepsNoCookies)
{
    const std::map<ULONG, LinkAnswer> answers = Check({web_.Url("/agent"), web_.Url("/cookie")}, LinkCheckLimits{});
    ASSERT_EQ(answers.size(), 2U);
    // TIVORA_VERSION has to be a string literal, as it is joined to the text before it at compile
    // time.
    EXPECT_EQ(NoteOf("agent"), "Tivora/" TIVORA_VERSION);
    EXPECT_EQ(NoteOf("cookie"), "none");
}

TEST_F(LinkCheckerTest, AsksAServerNoMoreThanFourThingsAtOnce)
{
    std::vector<std::string> urls;
    // The query makes the 40 URLs differ while the path still reaches the same route.
    for (int i = 0; i < 40; ++i)
        urls.push_back(web_.Url("/count?n=" + std::to_string(i)));
    const std::map<ULONG, LinkAnswer> answers = Check(urls, LinkCheckLimits{});
    ASSERT_EQ(answers.size(), urls.size());
    for (const auto& [id, answer] : answers)
        EXPECT_EQ(answer.Hops.size(), 1U) << urls[id];
    // Shows that the handler ran at all; a count left at 0 would pass the upper limit below.
    EXPECT_GE(mostServing_.load(), 1);
    EXPECT_LE(mostServing_.load(), 4);
}

// A stop leaves the transfers still waiting for the server unanswered, and
// does not wait for the server to answer them.
TEST_F(LinkCheckerTest, StopsWithoutWaitingForTheServer)
{
    const std::vector<LinkQuestion> questions = {
        {1, web_.Url("/ok")}, {2, web_.Url("/hold?1")}, {3, web_.Url("/hold?2")}, {4, web_.Url("/hold?3")}};
    std::atomic<bool> stop{false};
    std::vector<ULONG> answered;
    // The first answer sets the stop from inside the callback. /ok can answer at once while the
    // other three are held, so Id 1 is the only one expected. The call returns true although it
    // was stopped.
    EXPECT_TRUE(CheckLinksNow(questions, LinkCheckLimits{}, stop, [&](LinkAnswer&& answer) {
        answered.push_back(answer.Id);
        stop = true;
    }));
    EXPECT_EQ(answered, std::vector<ULONG>{1});
    EXPECT_FALSE(released_);
}

// The WM_LINKSCHECKED messages the check posted to the window, with mp1.
std::vector<LONG> CheckedMessages(const PumpResult& pumped, HWND window)
{
    // The value in mp1 tells the messages apart: TRUE marks the end of a check, and the tests
    // below wait for it.
    std::vector<LONG> ends;
    for (const QMSG& message : pumped.dispatched) {
        if (message.msg == WM_LINKSCHECKED && message.hwnd == window)
            ends.push_back(LONGFROMMP(message.mp1));
    }
    return ends;
}

TEST_F(LinkCheckerTest, ChecksForTheWindowOnAThreadOfItsOwn)
{
    OwnerWindow window("LinkCheckerTestWindow");
    std::vector<LinkQuestion> questions;
    // Even Ids ask for /ok and odd ones for /gone, so the status shows whether an answer was
    // matched to its own question: 200 for Id 4, 410 for Id 5.
    for (ULONG i = 0; i < 30; ++i)
        questions.push_back(LinkQuestion{i, web_.Url(i % 2 == 0 ? "/ok" : "/gone")});
    ASSERT_TRUE(WinStartLinkCheck(window.hwnd(), questions, LinkCheckLimits{}));
    EXPECT_TRUE(WinLinkCheckRunning());
    EXPECT_FALSE(WinStartLinkCheck(window.hwnd(), questions, LinkCheckLimits{})) << "one check at a time";
    std::vector<LONG> messages;
    std::vector<LinkAnswer> answers;
    // The messages reach the window only while this thread pumps them. The answers are taken at
    // each message and added up, since one take may bring several or none.
    while (std::count(messages.begin(), messages.end(), TRUE) == 0) {
        for (const LONG end : CheckedMessages(PumpMessages(), window.hwnd())) {
            messages.push_back(end);
            for (LinkAnswer& answer : WinTakeLinkAnswers())
                answers.push_back(std::move(answer));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(WinLinkCheckRunning());
    // The end is told exactly once and no other message of the check follows it.
    EXPECT_EQ(messages.back(), TRUE);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), TRUE), 1);
    ASSERT_EQ(answers.size(), questions.size());
    // Answers are collected in the order they come in, which need not be that of the questions.
    std::sort(answers.begin(), answers.end(), [](const LinkAnswer& a, const LinkAnswer& b) { return a.Id < b.Id; });
    for (ULONG i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].Id, i);
        ASSERT_EQ(answers[i].Hops.size(), 1U);
        EXPECT_EQ(answers[i].Hops[0].Status, i % 2 == 0 ? 200 : 410);
    }
}

TEST_F(LinkCheckerTest, StopsTheWindowsCheckAndStartsAnother)
{
    OwnerWindow window("LinkCheckerTestWindow");
    std::vector<LinkQuestion> questions = {{1, web_.Url("/ok")}};
    // Ids 2 to 9 are held by the server, so only Id 1 can be answered before the stop.
    for (ULONG i = 2; i < 10; ++i)
        questions.push_back(LinkQuestion{i, web_.Url("/hold?" + std::to_string(i))});
    ASSERT_TRUE(WinStartLinkCheck(window.hwnd(), questions, LinkCheckLimits{}));
    std::vector<LinkAnswer> answers;
    while (answers.empty()) {
        // What this pump dispatches is not looked at. The messages checked after the stop are only
        // those still waiting then.
        PumpMessages();
        answers = WinTakeLinkAnswers();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    WinStopLinkCheck();
    EXPECT_FALSE(WinLinkCheckRunning());
    EXPECT_FALSE(released_) << "the stop waited for the server";
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].Id, 1U);

    // The end is told once; nothing comes after it, even once the server
    // answers.
    EXPECT_EQ(CheckedMessages(PumpMessages(), window.hwnd()), std::vector<LONG>{TRUE});
    // Lets the held requests finish, then waits 100 ms, ten steps of the handler's loop, so that a
    // late answer would have time to show up as a message or in the queue.
    released_ = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(CheckedMessages(PumpMessages(), window.hwnd()).empty());
    EXPECT_TRUE(WinTakeLinkAnswers().empty());

    // A stopped check must not stand in the way of the next one: this has to start, run to its end
    // and give its own answer alone.
    ASSERT_TRUE(WinStartLinkCheck(window.hwnd(), std::vector<LinkQuestion>{LinkQuestion{7, web_.Url("/ok")}},
                                  LinkCheckLimits{}));
    std::vector<LONG> messages;
    // Emptiness is tested first because back() must not be called on an empty vector.
    while (messages.empty() || messages.back() != TRUE) {
        for (const LONG end : CheckedMessages(PumpMessages(), window.hwnd()))
            messages.push_back(end);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Taken only after the end was told, so answers have to stay available once their check is
    // over.
    answers = WinTakeLinkAnswers();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].Id, 7U);
}

}  // namespace
