// A web server on a loopback address for the link checker's tests and
// benchmark: cpp-httplib's server on a free port, answering on a thread
// pool of its own until it goes.
#pragma once

#include <httplib.h>

#include <cstdlib>
#include <string>
#include <thread>

class WebServer {
public:
    explicit WebServer(std::string address = "127.0.0.1") : address_(std::move(address)) {}
    ~WebServer() { Stop(); }
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Where the handlers go, before Start.
    httplib::Server& server() { return server_; }

    // Binds a free port and serves; false when no port could be bound.
    // The proxy variables of whoever runs the tests go: they must not send
    // the questions for the loopback address elsewhere.
    bool Start()
    {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        port_ = server_.bind_to_any_port(address_);
        if (port_ <= 0)
            return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
        return true;
    }

    void Stop()
    {
        if (!thread_.joinable())
            return;
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path, const char* scheme = "http") const
    {
        return std::string(scheme) + "://" + address_ + ":" + std::to_string(port_) + path;
    }

private:
    std::string address_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};
