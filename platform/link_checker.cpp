// Checking links with libcurl's multi interface, and the window's form of
// it: the same check on a thread of its own.
//
// The links are taken server by server: each server (scheme, host and port)
// has its queue, and a transfer starts for the next server in turn that has
// fewer than the limit of its own, as long as fewer than the limit of all
// are running. A link is asked with HEAD first; a server that refuses HEAD,
// answers it with an error or garbles its answer is asked again with a GET
// of one byte, whose body is thrown away.
#include "platform/link_checker.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/pm_constants.h"
#include "platform/pm_win.h"

namespace {

// A body is read no further than this: the status is known by then.
constexpr std::size_t kBodyBound = 16 * 1024;
// The longest wait for the network before the stop flag is looked at again.
constexpr int kPollMs = 20;
// The window hears of new answers no more often than this.
constexpr int kNotifyMs = 50;

bool StartCurl()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return started == CURLE_OK;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = Lower(c);
    return lowered;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && Lowered(text.substr(0, prefix.size())) == prefix;
}

// The server a link counts against: "scheme://host:port", lowercased,
// without any user name.
std::string ServerOf(std::string_view url)
{
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos)
        return Lowered(url.substr(0, url.find(':')));
    const std::size_t start = colon + 3;
    std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    return Lowered(url.substr(0, start)) + Lowered(authority);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The local path a file: URL names ("file:///p", "file://localhost/p",
// "file:/p"), percent-decoded; nothing when it names another computer.
std::optional<std::string> LocalPath(std::string_view url)
{
    std::string_view rest = url.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && Lowered(host) != "localhost")
            return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

LinkAnswer FileAnswer(const LinkQuestion& question)
{
    LinkAnswer answer;
    answer.Id = question.Id;
    const std::optional<std::string> path = LocalPath(question.Url);
    if (!path) {
        answer.Failure = LinkFailure::Other;
        answer.Detail = "a file on another computer";
        return answer;
    }
    struct stat status {};
    if (path->empty() || path->find('\0') != std::string::npos) {
        answer.Failure = LinkFailure::NoSuchFile;
        answer.Detail = "no such file";
    } else if (stat(path->c_str(), &status) != 0) {
        const int error = errno;
        answer.Failure = error == ENOENT || error == ENOTDIR ? LinkFailure::NoSuchFile : LinkFailure::Other;
        answer.Detail = std::strerror(error);
    }
    return answer;
}

LinkFailure FailureOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return LinkFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST: return LinkFailure::NoSuchHost;
    case CURLE_COULDNT_CONNECT: return LinkFailure::Refused;
    case CURLE_OPERATION_TIMEDOUT: return LinkFailure::TimedOut;
    case CURLE_TOO_MANY_REDIRECTS: return LinkFailure::TooManyRedirects;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED: return LinkFailure::Tls;
    default: return LinkFailure::Other;
    }
}

struct Server {
    std::deque<std::size_t> waiting;  // indexes of questions
    int active = 0;
    bool inTurn = false;  // in the queue of servers that may start a transfer
};

struct Transfer {
    std::size_t question = 0;
    Server* server = nullptr;
    CURL* easy = nullptr;
    bool get = false;
    std::vector<LinkHop> hops;
    std::string current;  // the URL being asked, against which a Location is read
    std::size_t bodyBytes = 0;
    bool stoppedReading = false;
    char error[CURL_ERROR_SIZE] = {};
};

// A server that answers HEAD with nothing or with garbage may still answer
// a GET properly. Garbage without a status line is taken by libcurl for
// HTTP/0.9, which it refuses as a protocol it does not speak.
bool GarbledAnswer(CURLcode code, const Transfer& transfer)
{
    return code == CURLE_GOT_NOTHING || code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_RECV_ERROR ||
           code == CURLE_PARTIAL_FILE || code == CURLE_HTTP2 || code == CURLE_HTTP2_STREAM ||
           (code == CURLE_UNSUPPORTED_PROTOCOL && transfer.hops.empty());
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The absolute URL a Location header points to, read against the URL that
// was asked; the header as it is when it cannot be read.
std::string Resolved(const std::string& base, std::string_view location)
{
    std::string resolved(location);
    CURLU* url = curl_url();
    if (url == nullptr)
        return resolved;
    char* text = nullptr;
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, resolved.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
        resolved = text;
    }
    curl_free(text);
    curl_url_cleanup(url);
    return resolved;
}

// Each response's status line starts a hop; the Location of a redirect
// ends it.
std::size_t TakeHeader(char* buffer, std::size_t size, std::size_t count, void* data)
{
    auto& transfer = *static_cast<Transfer*>(data);
    const std::string_view line(buffer, size * count);
    if (line.starts_with("HTTP/")) {
        const std::size_t space = line.find(' ');
        LONG status = 0;
        for (std::size_t i = space + 1; space != std::string_view::npos && i < line.size() && i < space + 4; ++i) {
            if (line[i] < '0' || line[i] > '9')
                break;
            status = status * 10 + (line[i] - '0');
        }
        // An interim answer (100 Continue, 103 Early Hints) is no hop.
        if (status < 100 || status >= 200)
            transfer.hops.push_back(LinkHop{status, {}});
    } else if (StartsWithNoCase(line, "location:") && !transfer.hops.empty() &&
               transfer.hops.back().Status / 100 == 3) {
        transfer.hops.back().Location = Resolved(transfer.current, Trimmed(line.substr(9)));
        transfer.current = transfer.hops.back().Location;
    }
    return size * count;
}

std::size_t TakeBody(char*, std::size_t size, std::size_t count, void* data)
{
    auto& transfer = *static_cast<Transfer*>(data);
    transfer.bodyBytes += size * count;
    if (transfer.bodyBytes <= kBodyBound)
        return size * count;
    transfer.stoppedReading = true;
    return 0;
}

const std::string& UserAgent()
{
    static const std::string agent = "Tivora/" TIVORA_VERSION;
    return agent;
}

void SetRequest(Transfer& transfer, const std::string& url)
{
    CURL* easy = transfer.easy;
    transfer.hops.clear();
    transfer.current = url;
    transfer.bodyBytes = 0;
    transfer.stoppedReading = false;
    transfer.error[0] = '\0';
    if (transfer.get) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_RANGE, "0-0");
    } else {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
}

CURL* NewEasy(Transfer& transfer, const std::string& url, const LinkCheckLimits& limits)
{
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    // Outside input must not make libcurl fetch anything but the web: a
    // libcurl that cannot be told so is not used.
    if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK) {
        curl_easy_cleanup(easy);
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.Redirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.ConnectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.TimeoutMs));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up does not hold up a stop.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, TakeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    transfer.easy = easy;
    SetRequest(transfer, url);
    return easy;
}

class Check {
public:
    Check(std::span<const LinkQuestion> questions, const LinkCheckLimits& limits, CURLM* multi,
          const std::function<void(LinkAnswer&&)>& answer)
        : questions_(questions), limits_(limits), multi_(multi), answer_(answer)
    {
        limits_.Transfers = std::max(limits_.Transfers, 1);
        limits_.PerHost = std::max(limits_.PerHost, 1);
    }
    Check(const Check&) = delete;
    Check& operator=(const Check&) = delete;
    ~Check()
    {
        for (auto& [easy, transfer] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
    }

    // Answers the file: links at once and queues the others by server.
    void Queue(const std::atomic<bool>& stop)
    {
        for (std::size_t i = 0; i < questions_.size() && !stop; ++i) {
            const LinkQuestion& question = questions_[i];
            if (StartsWithNoCase(question.Url, "file:")) {
                answer_(FileAnswer(question));
                continue;
            }
            Server& server = servers_[ServerOf(question.Url)];
            server.waiting.push_back(i);
            ++left_;
            TakeTurn(server);
        }
    }

    bool Done() const { return left_ == 0; }

    // Starts transfers while the limits allow; false when libcurl could not.
    bool Start()
    {
        while (static_cast<int>(transfers_.size()) < limits_.Transfers && !turns_.empty()) {
            Server& server = *turns_.front();
            turns_.pop_front();
            server.inTurn = false;
            const std::size_t index = server.waiting.front();
            server.waiting.pop_front();
            auto transfer = std::make_unique<Transfer>();
            transfer->question = index;
            transfer->server = &server;
            CURL* easy = NewEasy(*transfer, questions_[index].Url, limits_);
            if (easy == nullptr)
                return false;
            if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
                curl_easy_cleanup(easy);
                return false;
            }
            ++server.active;
            transfers_.emplace(easy, std::move(transfer));
            TakeTurn(server);
        }
        return true;
    }

    // Runs what can run now and answers the transfers that ended, until a
    // stop.
    bool Run(const std::atomic<bool>& stop)
    {
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK)
            return false;
        int queued = 0;
        while (!stop) {
            CURLMsg* message = curl_multi_info_read(multi_, &queued);
            if (message == nullptr)
                break;
            if (message->msg == CURLMSG_DONE && !Ended(message->easy_handle, message->data.result))
                return false;
        }
        return true;
    }

private:
    void TakeTurn(Server& server)
    {
        if (server.inTurn || server.waiting.empty() || server.active >= limits_.PerHost)
            return;
        server.inTurn = true;
        turns_.push_back(&server);
    }

    bool Ended(CURL* easy, CURLcode code)
    {
        Transfer& transfer = *transfers_.at(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const bool refusedHead = code == CURLE_OK && status >= 400;
        if (!transfer.get && (refusedHead || GarbledAnswer(code, transfer))) {
            curl_multi_remove_handle(multi_, easy);
            transfer.get = true;
            SetRequest(transfer, questions_[transfer.question].Url);
            return curl_multi_add_handle(multi_, easy) == CURLM_OK;
        }
        LinkAnswer answer;
        answer.Id = questions_[transfer.question].Id;
        answer.Failure = code == CURLE_WRITE_ERROR && transfer.stoppedReading ? LinkFailure::None : FailureOf(code);
        answer.Hops = std::move(transfer.hops);
        if (char* url = nullptr; curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url != nullptr)
            answer.FinalUrl = url;
        if (answer.Failure != LinkFailure::None)
            answer.Detail = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
        Server& server = *transfer.server;
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        transfers_.erase(easy);
        --server.active;
        --left_;
        TakeTurn(server);
        answer_(std::move(answer));
        return true;
    }

    std::span<const LinkQuestion> questions_;
    LinkCheckLimits limits_;
    CURLM* multi_;
    const std::function<void(LinkAnswer&&)>& answer_;
    std::unordered_map<std::string, Server> servers_;
    std::deque<Server*> turns_;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::size_t left_ = 0;
};

// The check that runs for the window. The thread, the notified window and
// the generation (which tells the notes of a stopped check from those of
// the next) belong to the window's thread; the answers and whether a note
// is on its way are shared under the lock.
struct WindowCheck {
    std::thread worker;
    std::atomic<bool> stop{false};
    HWND notify = NULLHANDLE;
    ULONG generation = 0;
    bool running = false;
    std::mutex lock;
    std::vector<LinkAnswer> answers;
    bool notePending = false;

    WindowCheck() = default;
    WindowCheck(const WindowCheck&) = delete;
    WindowCheck& operator=(const WindowCheck&) = delete;
    ~WindowCheck()
    {
        stop = true;
        if (worker.joinable())
            worker.join();
    }
};

WindowCheck& TheCheck()
{
    static WindowCheck check;
    return check;
}

// Runs work on the window's thread, in the order of its posted events.
void OnWindowThread(std::function<void()> work)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

void NoteAnswers(ULONG generation)
{
    WindowCheck& check = TheCheck();
    if (generation != check.generation || !check.running)
        return;
    {
        const std::lock_guard<std::mutex> locked(check.lock);
        check.notePending = false;
    }
    WinPostMsg(check.notify, WM_LINKSCHECKED, MPFROMLONG(FALSE), 0);
}

void EndCheck(ULONG generation)
{
    WindowCheck& check = TheCheck();
    if (generation != check.generation || !check.running)
        return;
    check.worker.join();
    check.running = false;
    WinPostMsg(check.notify, WM_LINKSCHECKED, MPFROMLONG(TRUE), 0);
}

}  // namespace

bool CheckLinksNow(std::span<const LinkQuestion> questions, const LinkCheckLimits& limits,
                   const std::atomic<bool>& stop, const std::function<void(LinkAnswer&&)>& answer)
{
    if (!StartCurl())
        return false;
    CURLM* multi = curl_multi_init();
    if (multi == nullptr)
        return false;
    // libcurl's own limits too: a redirect may lead to another server.
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(std::max(limits.Transfers, 1)));
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(std::max(limits.PerHost, 1)));
    bool ran = true;
    {
        Check check(questions, limits, multi, answer);
        check.Queue(stop);
        while (ran && !stop && !check.Done()) {
            ran = check.Start() && check.Run(stop);
            if (ran && !check.Done() && !stop)
                ran = curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr) == CURLM_OK;
        }
    }
    curl_multi_cleanup(multi);
    return ran;
}

bool WinStartLinkCheck(HWND notify, std::vector<LinkQuestion> questions, const LinkCheckLimits& limits)
{
    WindowCheck& check = TheCheck();
    if (check.running || !StartCurl())
        return false;
    if (check.worker.joinable())
        check.worker.join();
    {
        const std::lock_guard<std::mutex> locked(check.lock);
        check.answers.clear();
        check.notePending = false;
    }
    check.stop = false;
    check.notify = notify;
    check.running = true;
    const ULONG generation = ++check.generation;
    check.worker = std::thread([generation, limits, questions = std::move(questions)] {
        WindowCheck& shared = TheCheck();
        CheckLinksNow(questions, limits, shared.stop, [generation, &shared](LinkAnswer&& answer) {
            bool note = false;
            {
                const std::lock_guard<std::mutex> locked(shared.lock);
                shared.answers.push_back(std::move(answer));
                note = !shared.notePending;
                shared.notePending = true;
            }
            if (note) {
                OnWindowThread([generation] {
                    QTimer::singleShot(kNotifyMs, QCoreApplication::instance(),
                                       [generation] { NoteAnswers(generation); });
                });
            }
        });
        OnWindowThread([generation] { EndCheck(generation); });
    });
    return true;
}

void WinStopLinkCheck()
{
    WindowCheck& check = TheCheck();
    if (!check.running)
        return;
    check.stop = true;
    check.worker.join();
    check.running = false;
    ++check.generation;
    WinPostMsg(check.notify, WM_LINKSCHECKED, MPFROMLONG(TRUE), 0);
}

bool WinLinkCheckRunning()
{
    return TheCheck().running;
}

std::vector<LinkAnswer> WinTakeLinkAnswers()
{
    WindowCheck& check = TheCheck();
    const std::lock_guard<std::mutex> locked(check.lock);
    std::vector<LinkAnswer> answers;
    answers.swap(check.answers);
    return answers;
}
