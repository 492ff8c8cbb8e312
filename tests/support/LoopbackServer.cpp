#include "tests/support/LoopbackServer.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A key and a certificate for 127.0.0.1 and localhost, made with the
// openssl tool.
bool MakeCertificate(const QString& folder)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"),
                   folder + QStringLiteral("/key.pem"), QStringLiteral("-out"), folder + QStringLiteral("/cert.pem")});
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0
           && QFileInfo::exists(folder + QStringLiteral("/cert.pem"));
}

void ClearProxyEnvironment()
{
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"})
        qunsetenv(name);
}

} // namespace

struct LoopbackServer::Keys {
    QTemporaryDir folder;
};

std::string RecordedRequest::header(const std::string& name) const
{
    const auto found = headers.find(Lower(name));
    return found == headers.end() ? std::string() : found->second;
}

size_t RecordedRequest::headerCount(const std::string& name) const
{
    return headers.count(Lower(name));
}

LoopbackServer::LoopbackServer(Kind kind)
{
    // The client under test must reach this server directly.
    ClearProxyEnvironment();
    if (kind == Tls) {
        m_keys = std::make_unique<Keys>();
        if (!MakeCertificate(m_keys->folder.path()))
            return;
        const std::string cert = (m_keys->folder.path() + QStringLiteral("/cert.pem")).toStdString();
        const std::string key = (m_keys->folder.path() + QStringLiteral("/key.pem")).toStdString();
        auto tls = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        if (!tls->is_valid())
            return;
        m_server = std::move(tls);
    } else {
        m_server = std::make_unique<httplib::Server>();
    }
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(&request, &response);
    };
    m_server->Get(R"(.*)", handler);
    m_server->Post(R"(.*)", handler);
    m_server->Put(R"(.*)", handler);
    m_server->Delete(R"(.*)", handler);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_valid = true;
}

LoopbackServer::~LoopbackServer()
{
    m_stopping = true;
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

QString LoopbackServer::caFile() const
{
    return m_keys ? m_keys->folder.path() + QStringLiteral("/cert.pem") : QString();
}

QString LoopbackServer::url(const std::string& pathAndQuery, const std::string& host) const
{
    const char* scheme = m_keys ? "https://" : "http://";
    return QString::fromLatin1(scheme) + QString::fromStdString(host) + QLatin1Char(':') + QString::number(m_port)
           + QString::fromStdString(pathAndQuery);
}

QString LoopbackServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

void LoopbackServer::reply(const std::string& pathAndQuery, CannedReply reply)
{
    replies(pathAndQuery, {std::move(reply)});
}

void LoopbackServer::replies(const std::string& pathAndQuery, std::vector<CannedReply> replies)
{
    std::lock_guard lock(m_mutex);
    m_routes[pathAndQuery] = Route{std::move(replies), 0};
}

void LoopbackServer::fallback(std::function<CannedReply(const RecordedRequest&)> answer)
{
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(answer);
}

std::vector<RecordedRequest> LoopbackServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

namespace {

bool HasRequestFor(const std::vector<RecordedRequest>& requests, const std::string& path)
{
    return std::any_of(requests.begin(), requests.end(), [&path](const RecordedRequest& request) {
        return request.target.substr(0, request.target.find('?')) == path;
    });
}

} // namespace

bool LoopbackServer::received(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    return HasRequestFor(m_requests, path);
}

bool LoopbackServer::waitForRequest(const std::string& path, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_requestCame.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return HasRequestFor(m_requests, path); });
}

void LoopbackServer::spoil(std::function<CannedReply(const RecordedRequest&, CannedReply)> change)
{
    std::lock_guard lock(m_mutex);
    m_spoil = std::move(change);
}

CannedReply LoopbackServer::answer(const RecordedRequest& request)
{
    CannedReply reply = plainAnswer(request);
    std::function<CannedReply(const RecordedRequest&, CannedReply)> change;
    {
        std::lock_guard lock(m_mutex);
        change = m_spoil;
    }
    return change ? change(request, std::move(reply)) : reply;
}

CannedReply LoopbackServer::plainAnswer(const RecordedRequest& request)
{
    std::function<CannedReply(const RecordedRequest&)> fallback;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        m_requestCame.notify_all();
        const std::string path = request.target.substr(0, request.target.find('?'));
        for (const std::string& key : {request.target, path}) {
            const auto found = m_routes.find(key);
            if (found != m_routes.end() && !found->second.replies.empty()) {
                Route& route = found->second;
                const size_t index = std::min(route.used++, route.replies.size() - 1);
                return route.replies[index];
            }
        }
        fallback = m_fallback;
    }
    if (fallback)
        return fallback(request);
    return CannedReply::Text("no such route", "text/plain", 404);
}

void LoopbackServer::serve(const void* requestPointer, void* responsePointer)
{
    const auto& request = *static_cast<const httplib::Request*>(requestPointer);
    auto& response = *static_cast<httplib::Response*>(responsePointer);
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.target = request.target;
    for (const auto& [name, value] : request.headers)
        recorded.headers.emplace(Lower(name), value);
    recorded.body = request.body;

    const CannedReply canned = answer(recorded);
    response.status = canned.status;
    for (const auto& [name, value] : canned.headers)
        response.set_header(name, value);
    const bool plain = canned.pieceSize == 0 && !canned.stallAfter && !canned.cutAfter;
    if (plain) {
        response.set_content(canned.body, canned.contentType);
        return;
    }
    auto body = std::make_shared<std::string>(canned.body);
    response.set_content_provider(
        body->size(), canned.contentType,
        [this, body, canned](size_t offset, size_t, httplib::DataSink& sink) {
            const size_t end = canned.cutAfter ? std::min(*canned.cutAfter, body->size())
                               : canned.stallAfter ? std::min(*canned.stallAfter, body->size())
                                                   : body->size();
            if (offset >= end) {
                if (canned.cutAfter)
                    return false; // the connection breaks off
                // Stalled: nothing more until the server stops, the client
                // leaves or the limit has passed.
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(canned.stallLimitMs);
                while (!m_stopping && sink.is_writable()
                       && (canned.stallLimitMs <= 0 || std::chrono::steady_clock::now() < until))
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return false;
            }
            const size_t piece = canned.pieceSize > 0 ? std::min(canned.pieceSize, end - offset) : end - offset;
            if (!sink.write(body->data() + offset, piece))
                return false;
            if (canned.pauseMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(canned.pauseMs));
            return true;
        });
}
