#include "platform/FontFileCheck.h"
#include "platform/SafeDownload.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <thread>

namespace {

// A loopback server on a free port, run on its own thread.
class LoopbackServer
{
public:
    // Takes the server by its base class, so the TLS test can hand in an SSLServer and get the
    // same routes.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_server(std::move(server))
    {
        httplib::Server& s = *m_server;
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("new content", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("not found", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
        s.Get("/redirect-ftp", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("ftp://127.0.0.1/ok");
        });
        s.Get("/redirect-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/hostname");
        });
        // Announces 100000 bytes but sends ten: the first call has offset 0 and writes them, the
        // next has offset 10 and returns false. The client has then already seen status 200, so
        // only the missing bytes can tell it of the failure.
        s.Get("/cut", [](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(100000, "application/octet-stream",
                                   [](size_t offset, size_t, httplib::DataSink& sink) {
                                       if (offset > 0)
                                           return false; // the connection breaks off
                                       sink.write("0123456789", 10);
                                       return true;
                                   });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        // Bound before the thread starts, so m_port is set by the time url() can be called.
        m_port = s.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // Without this wait a test could send its request, or the destructor call stop(), before
        // the server listens.
        while (!m_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer()
    {
        // stop() makes listen_after_bind() return, which lets join() end. The thread uses m_server
        // through this, so it must be over before the members are destroyed.
        m_server->stop();
        m_thread.join();
    }
    QString url(const char* path, const char* scheme = "http") const
    {
        return QString::fromLatin1(scheme) + QStringLiteral("://127.0.0.1:") + QString::number(m_port)
               + QString::fromLatin1(path);
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
};

class SafeDownload : public ::testing::Test
{
protected:
    void SetUp() override { m_tree.writeFile(QStringLiteral("fonts/font.ttf"), "old file"); }
    QString target() const { return m_tree.path(QStringLiteral("fonts/font.ttf")); }
    QByteArray targetBytes() const { return m_tree.readFile(QStringLiteral("fonts/font.ttf")); }
    // Nothing but the target is left in its folder.
    QStringList folderEntries() const
    {
        // Hidden files are listed too, so a temporary with a leading dot would be noticed.
        return QDir(m_tree.path(QStringLiteral("fonts"))).entryList(QDir::Files | QDir::Hidden);
    }

    TempTree m_tree;
    LoopbackServer m_server;
};

} // namespace

TEST_F(SafeDownload, StatusTwoHundredReplacesTheTarget)
{
    for (const char* path : {"/ok", "/redirect"}) {
        // Written anew in each round: the "new content" of the round before would let the next one
        // pass without any download.
        m_tree.writeFile(QStringLiteral("fonts/font.ttf"), "old file");
        const DownloadResult result = DownloadToFile(m_server.url(path), target());
        EXPECT_TRUE(result.ok) << path << " " << result.error.toStdString();
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(targetBytes(), "new content") << path;
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("font.ttf")});
    }
    // A target that did not exist yet is made.
    const QString fresh = m_tree.path(QStringLiteral("fonts/fresh.ttf"));
    EXPECT_TRUE(DownloadToFile(m_server.url("/ok"), fresh).ok);
    EXPECT_EQ(m_tree.readFile(QStringLiteral("fonts/fresh.ttf")), "new content");
}

TEST_F(SafeDownload, AnyFailureLeavesTheOldFile)
{
    DownloadOptions small;
    small.maxBytes = 1000;
    DownloadOptions refusing;
    // The check is given a file's path, not its bytes. "/ok" sends the 11 bytes of "new content",
    // which is not above 1000, so this check refuses it.
    refusing.accept = [](const QString& file) { return QFileInfo(file).size() > 1000; };

    // The status is that of the last response received, even when the download fails afterwards:
    // 200 for a body that is cut, too large or refused, 302 for a redirect that is not followed,
    // and 0 when no response came at all.
    struct Case { const char* name; QString url; DownloadOptions options; long status; };
    const Case cases[] = {
        {"404", m_server.url("/missing"), {}, 404},
        {"cut connection", m_server.url("/cut"), {}, 200},
        {"redirect to ftp", m_server.url("/redirect-ftp"), {}, 302},
        {"redirect to a file", m_server.url("/redirect-file"), {}, 302},
        {"too large", m_server.url("/big"), small, 200},
        {"refused by the check", m_server.url("/ok"), refusing, 200},
        {"not a web address", QStringLiteral("file:///etc/hostname"), {}, 0},
        {"nobody listening", QStringLiteral("http://127.0.0.1:1/ok"), {}, 0},
    };
    // The cases share one target without resetting it, since each of them has to leave it
    // untouched.
    for (const Case& c : cases) {
        const DownloadResult result = DownloadToFile(c.url, target(), c.options);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(targetBytes(), "old file") << c.name;
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("font.ttf")}) << c.name;
    }
    EXPECT_FALSE(DownloadToFile(m_server.url("/ok"), m_tree.path(QStringLiteral("no/folder.ttf"))).ok);
}

namespace {
// A self-signed certificate for 127.0.0.1, made with the openssl tool.
bool makeSelfSignedCertificate(const TempTree& tree)
{
    QProcess openssl;
    // The -nodes option leaves the key without a passphrase, so the server can load it with no one
    // to ask.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), tree.path(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), tree.path(QStringLiteral("cert.pem"))});
    // A tool that is not installed ends here as false too, and the caller then skips its test
    // instead of failing it.
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0
           && QFileInfo::exists(tree.path(QStringLiteral("cert.pem")));
}
}

TEST(SafeDownloadTls, AnUntrustedCertificateIsRefused)
{
    TempTree keys;
    if (!makeSelfSignedCertificate(keys))
        GTEST_SKIP() << "the openssl tool cannot make a certificate here";
    auto server = std::make_unique<httplib::SSLServer>(keys.path(QStringLiteral("cert.pem")).toStdString().c_str(),
                                                       keys.path(QStringLiteral("key.pem")).toStdString().c_str());
    // Checked before the move below, after which this pointer is empty.
    ASSERT_TRUE(server->is_valid());
    LoopbackServer https(std::move(server));

    TempTree tree;
    tree.writeFile(QStringLiteral("old.ttf"), "old file");
    const DownloadResult result = DownloadToFile(https.url("/ok", "https"), tree.path(QStringLiteral("old.ttf")));
    EXPECT_FALSE(result.ok);
    // Status 0 shows that the connection ended before any HTTP response, so it was not an error
    // page that made the download fail.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(tree.readFile(QStringLiteral("old.ttf")), "old file");
}

TEST(FontFileCheck, KnowsFontSignatures)
{
    TempTree tree;
    struct Case { const char* name; QByteArray bytes; bool font; };
    // The first entry gives its length because its bytes include zeros, at which a plain C string
    // would end. "OT" is the beginning of a known signature but too short to be one.
    const Case cases[] = {
        {"truetype", QByteArray("\x00\x01\x00\x00rest", 8), true},
        {"opentype", QByteArray("OTTOrest"), true},
        {"apple", QByteArray("true...."), true},
        {"collection", QByteArray("ttcf...."), true},
        {"error page", QByteArray("<html>not found</html>"), false},
        {"short", QByteArray("OT"), false},
    };
    for (const Case& c : cases) {
        tree.writeFile(QString::fromUtf8(c.name), c.bytes);
        EXPECT_EQ(HasFontSignature(tree.path(QString::fromUtf8(c.name))), c.font) << c.name;
    }
    EXPECT_FALSE(HasFontSignature(tree.path(QStringLiteral("missing"))));
}
