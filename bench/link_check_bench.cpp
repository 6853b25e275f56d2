// Checking the links of the largest quick list, 32,767 tags, against web
// servers on eight loopback addresses (so that four links a server allow
// sixteen at once), and the plain lower bound for the same work measured in
// the same run: as many HEAD requests sent by sixteen threads over blocking
// sockets, each thread keeping one connection open to its server, as the
// checker's libcurl keeps its connections. The peak resident memory (the
// kernel's ru_maxrss) is counted before and after.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/link_checker.h"
#include "tests/support/web_server.h"

namespace {

constexpr int kLinks = 32767;
constexpr int kServers = 8;
constexpr int kThreads = 16;

std::string Address(int server)
{
    return "127.0.0." + std::to_string(server + 1);
}

// The servers, started once: each answers every path, on threads enough
// for the connections one server gets.
std::vector<std::unique_ptr<WebServer>>& Servers()
{
    static std::vector<std::unique_ptr<WebServer>> servers = [] {
        std::vector<std::unique_ptr<WebServer>> started;
        for (int i = 0; i < kServers; ++i) {
            auto server = std::make_unique<WebServer>(Address(i));
            server->server().Get(R"(/page/\d+)", [](const httplib::Request&, httplib::Response&) {});
            server->server().set_keep_alive_max_count(1000000);
            server->server().new_task_queue = [] { return new httplib::ThreadPool(8); };
            if (!server->Start())
                return std::vector<std::unique_ptr<WebServer>>{};
            started.push_back(std::move(server));
        }
        return started;
    }();
    return servers;
}

double PeakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CheckLinks(benchmark::State& state)
{
    auto& servers = Servers();
    if (servers.empty()) {
        state.SkipWithError("the servers did not start");
        return;
    }
    std::vector<LinkQuestion> questions;
    for (int i = 0; i < kLinks; ++i) {
        const WebServer& server = *servers[static_cast<std::size_t>(i % kServers)];
        questions.push_back(LinkQuestion{static_cast<ULONG>(i), server.Url("/page/" + std::to_string(i))});
    }
    const double before = PeakRssMiB();
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        int ok = 0;
        CheckLinksNow(questions, LinkCheckLimits{}, stop, [&ok](LinkAnswer&& answer) {
            ok += answer.Failure == LinkFailure::None && answer.Hops.size() == 1 && answer.Hops[0].Status == 200;
        });
        if (ok != kLinks) {
            state.SkipWithError(("only " + std::to_string(ok) + " links answered 200").c_str());
            return;
        }
    }
    state.counters["peak_rss_before_MiB"] = before;
    state.counters["peak_rss_after_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_CheckLinks)->Unit(benchmark::kMillisecond)->UseRealTime();

// A blocking connection to a server, opened again when the server closes it.
class Connection {
public:
    Connection(const WebServer& server, int index)
    {
        address_.sin_family = AF_INET;
        address_.sin_port = htons(static_cast<uint16_t>(server.port()));
        inet_pton(AF_INET, Address(index).c_str(), &address_.sin_addr);
        host_ = Address(index) + ":" + std::to_string(server.port());
    }
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends a HEAD and reads the answer's header; its status, 0 when none.
    int Head(int page)
    {
        const std::string request = "HEAD /page/" + std::to_string(page) + " HTTP/1.1\r\nHost: " + host_ +
                                    "\r\nUser-Agent: plain\r\n\r\n";
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd_ < 0 && !Open())
                return 0;
            if (const int status = Ask(request); status != 0)
                return status;
            Close();
        }
        return 0;
    }

private:
    bool Open()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (connect(fd_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) == 0)
            return true;
        Close();
        return false;
    }
    void Close()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }
    int Ask(const std::string& request)
    {
        if (write(fd_, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
            return 0;
        std::string answer;
        char buffer[4096];
        while (answer.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return 0;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
    }

    sockaddr_in address_{};
    std::string host_;
    int fd_ = -1;
};

void BM_PlainHeadRequests(benchmark::State& state)
{
    auto& servers = Servers();
    if (servers.empty()) {
        state.SkipWithError("the servers did not start");
        return;
    }
    for (auto _ : state) {
        std::atomic<int> ok{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t, &servers, &ok] {
                // Thread t asks the links t, t + 16, ..., all of one server.
                Connection connection(*servers[static_cast<std::size_t>(t % kServers)], t % kServers);
                for (int i = t; i < kLinks; i += kThreads)
                    ok += connection.Head(i) == 200;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        if (ok != kLinks) {
            state.SkipWithError(("only " + std::to_string(ok.load()) + " requests answered 200").c_str());
            return;
        }
    }
}
BENCHMARK(BM_PlainHeadRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
