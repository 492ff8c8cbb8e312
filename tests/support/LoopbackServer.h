#pragma once
// A web server on 127.0.0.1 for the tests: it listens on a free port on its
// own thread, answers each route with a canned reply (status, headers, body,
// sent whole, in pieces, stalled or cut off) and records every request it
// gets. It serves as a recording proxy too: a proxied request arrives with
// the whole address as its target. With Tls it speaks HTTPS with a
// certificate of its own, trusted through caFile().
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

struct CannedReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "text/html";
    // Sends the body in pieces of this many bytes (0: whole), waiting
    // pauseMs after each piece.
    size_t pieceSize = 0;
    int pauseMs = 0;
    // After this many bytes of the body, the server sends nothing more and
    // holds the connection until it stops (a stalled transfer).
    std::optional<size_t> stallAfter;
    // With stallAfter: the longest the stall holds the connection before
    // closing it (0: until the server stops or the client is seen to leave;
    // a client that gave up is not always seen, and each held connection
    // keeps one of the server's threads).
    int stallLimitMs = 0;
    // After this many bytes of the body, the connection is closed although
    // more was announced (a cut transfer).
    std::optional<size_t> cutAfter;

    static CannedReply Text(std::string body, std::string contentType = "text/html", int status = 200)
    {
        CannedReply reply;
        reply.status = status;
        reply.body = std::move(body);
        reply.contentType = std::move(contentType);
        return reply;
    }
};

struct RecordedRequest {
    std::string method;
    std::string target; // path and query as sent ("/a?b=c"); a proxy sees the whole address
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string body;

    // The value of the header (name in any case); empty when missing.
    std::string header(const std::string& name) const;
    size_t headerCount(const std::string& name) const;
};

class LoopbackServer
{
public:
    enum Kind { Http, Tls };
    explicit LoopbackServer(Kind kind = Http);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // False when the server could not start (no certificate could be made).
    bool isValid() const { return m_valid; }
    int port() const { return m_port; }
    // The certificate to trust for a Tls server.
    QString caFile() const;

    // "http://<host>:<port><path>"; hosts under "localhost" reach this server.
    QString url(const std::string& pathAndQuery, const std::string& host = "127.0.0.1") const;
    // "127.0.0.1:<port>", as a proxy setting.
    QString hostAndPort() const;

    // The reply for a path, or for a path with its exact query ("/find?q=x").
    void reply(const std::string& pathAndQuery, CannedReply reply);
    // Replies in turn: the first request gets the first, later ones the last.
    void replies(const std::string& pathAndQuery, std::vector<CannedReply> replies);
    // A reply made from the request, for every path without a route of its own.
    void fallback(std::function<CannedReply(const RecordedRequest&)> answer);

    // Every reply, of a route or of the fallback, goes through change before
    // it is sent (a server that spoils some of its answers); empty: none.
    void spoil(std::function<CannedReply(const RecordedRequest&, CannedReply)> change);

    std::vector<RecordedRequest> requests() const;
    void clearRequests();
    // True when a request for the path (its query left out) has come since
    // the last clearRequests: the client has sent it and waits for the
    // answer (which a stalled reply then holds back).
    bool received(const std::string& path) const;
    // Waits until received(path), at most timeoutMs; the result of received.
    bool waitForRequest(const std::string& path, int timeoutMs) const;

private:
    CannedReply answer(const RecordedRequest& request);
    CannedReply plainAnswer(const RecordedRequest& request);
    void serve(const void* request, void* response);

    struct Route {
        std::vector<CannedReply> replies;
        size_t used = 0;
    };
    std::unique_ptr<httplib::Server> m_server;
    struct Keys;
    std::unique_ptr<Keys> m_keys;
    bool m_valid = false;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_requestCame;
    std::map<std::string, Route> m_routes;
    std::function<CannedReply(const RecordedRequest&)> m_fallback;
    std::function<CannedReply(const RecordedRequest&, CannedReply)> m_spoil;
    std::vector<RecordedRequest> m_requests;
};
