// The private fonts: present files are added, missing ones are fetched in
// the background and kept only when they are fonts, a failed fetch waits a
// day before the next try, and an unreachable site changes nothing.
#include "app/PrivateFonts.h"

#include "tests/support/TempTree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <map>
#include <string>
#include <thread>

namespace {

// A page that is not a font. It serves as a damaged file on disk, as a wrong answer with status
// 200 and as the body of the 404 answers.
const QByteArray kHtml = "<html><body>Not found</body></html>";

// A TrueType file of the system's to stand for the maker's fonts.
QByteArray SystemFontBytes()
{
    // The first file that opens is used. If neither does, the result is empty and the tests that
    // need a real font skip themselves.
    for (const char* path : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

// A loopback HTTP server answering each path with a fixed status and body.
class LoopbackSite
{
public:
    struct Answer
    {
        int status;
        QByteArray body;
    };

    // The port is left at 0, so the system picks a free one and getsockname reads it back for
    // base(). The thread starts last, when the socket is already listening, so a client can
    // connect as soon as the constructor returns.
    explicit LoopbackSite(std::map<std::string, Answer> answers) : m_answers(std::move(answers))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on loopback");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    // The order matters: the flag ends the loop in Serve, join waits for it, and only then is the
    // socket closed. Closing it earlier would leave Serve working on a descriptor that is no
    // longer its own.
    ~LoopbackSite()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    int requests() const { return m_requests; }

private:
    // Clients are served one after another, one request per connection, so the counter equals the
    // number of downloads tried.
    void Serve()
    {
        while (!m_stop) {
            pollfd ready{m_listener, POLLIN, 0};
            // The wait ends after 50 ms even without a client, so that m_stop is looked at again
            // and the destructor is not held up.
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[1024];
            // A request may arrive in pieces; the empty line marks the end of its headers. No body
            // is read, since a plain download sends none.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            ++m_requests;
            // The path lies between the first two spaces: in "GET /a HTTP/1.1" the first is at 3,
            // so start is 4 and two characters, "/a", are taken.
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const auto found = m_answers.find(path);
            // A path that was not given to the constructor is answered with 404 and the HTML page.
            const Answer answer = found != m_answers.end() ? found->second : Answer{404, kHtml};
            const QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Length: "
                + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
            for (qsizetype sent = 0; sent < reply.size();) {
                // send may take only part of the reply, so the loop goes on from what was sent.
                // MSG_NOSIGNAL turns a connection closed by the client into an error result;
                // without it SIGPIPE could end the whole test program.
                const ssize_t put = ::send(client, reply.constData() + sent, size_t(reply.size() - sent), MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                sent += put;
            }
            ::close(client);
        }
    }

    std::map<std::string, Answer> m_answers;
    int m_listener = -1;
    int m_port = 0;
    // Both values are shared between the test's thread and the serving thread, so they are atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

// The paths made here must match the keys given to LoopbackSite, such as
// "/assets/fonts/BRITANIC.TTF", or the site answers 404.
QVector<PrivateFonts::Source> SourcesAt(const QString& base)
{
    QVector<PrivateFonts::Source> sources;
    for (const QString& name : PrivateFonts::FileNames())
        sources.append({name, base + QStringLiteral("/assets/fonts/") + name});
    return sources;
}

TEST(PrivateFonts, SignaturesOfTrueTypeAndOpenType)
{
    struct Case
    {
        QByteArray bytes;
        bool font;
    };
    // The lengths are given where the bytes begin with a zero, because a plain C string would end
    // there and leave an empty array. Three bytes of a right signature are still too few.
    const Case cases[] = {
        {QByteArray("\x00\x01\x00\x00\x00\x0F", 6), true},
        {"OTTO\x00\x0A", true},
        {"true", true},
        {"ttcf", true},
        {kHtml, false},
        {QByteArray("\x00\x01\x00", 3), false},
        {QByteArray(), false},
        {"\x89PNG", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrivateFonts::HasFontSignature(c.bytes), c.font) << c.bytes.toHex().toStdString();
}

TEST(PrivateFonts, PresentFontsAreAddedWithoutDownloading)
{
    const QByteArray font = SystemFontBytes();
    if (font.isEmpty())
        GTEST_SKIP() << "no TrueType font installed";
    TempTree tree;
    tree.writeFile(QStringLiteral("BRITANIC.TTF"), font);
    tree.writeFile(QStringLiteral("teen-normal.ttf"), font);
    int downloads = 0;
    // The third argument replaces the real download with a function that only counts its calls, so
    // no network is used.
    PrivateFonts fonts(tree.path(), SourcesAt(QStringLiteral("https://site.test")),
                       [&downloads](const QString&, const QString&, const std::atomic<bool>&) {
                           ++downloads;
                           return false;
                       });
    fonts.Start(true);
    fonts.Wait();
    EXPECT_EQ(downloads, 0);
    // No events are processed in this test, so files already present are added without waiting for
    // the event loop.
    EXPECT_EQ(fonts.AddedFiles(), (QStringList{tree.path(QStringLiteral("BRITANIC.TTF")),
                                               tree.path(QStringLiteral("teen-normal.ttf"))}));
}

// Two cases in one run: a page stored under a font's name counts as missing and is replaced by the
// real font, while a page that arrives with status 200 is refused and leaves no file behind.
TEST(PrivateFonts, OnlyFontsArriveAndAreAddedOnTheUserInterfaceThread)
{
    const QByteArray font = SystemFontBytes();
    if (font.isEmpty())
        GTEST_SKIP() << "no TrueType font installed";
    TempTree tree;
    // An error page that an older version saved under the font's name.
    tree.writeFile(QStringLiteral("BRITANIC.TTF"), kHtml);
    LoopbackSite site({{"/assets/fonts/BRITANIC.TTF", {200, font}},
                       {"/assets/fonts/teen-normal.ttf", {200, kHtml}}});

    PrivateFonts fonts(tree.path(), SourcesAt(site.base()));
    fonts.Start(true);
    fonts.Wait();
    EXPECT_TRUE(fonts.AddedFiles().isEmpty()) << "added only once the event loop runs";
    // Wait ends the background work, but the adding is queued for the user interface thread and
    // happens only when its events are processed.
    QCoreApplication::processEvents();

    EXPECT_EQ(tree.readFile(QStringLiteral("BRITANIC.TTF")), font);
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("teen-normal.ttf"))));
    EXPECT_EQ(fonts.AddedFiles(), QStringList{tree.path(QStringLiteral("BRITANIC.TTF"))});
    EXPECT_EQ(site.requests(), 2);
}

// Each step uses a new PrivateFonts object on the same folder, so the waiting time must be kept on
// disk and not in the object.
TEST(PrivateFonts, AFailedDownloadKeepsTheOldFileAndWaitsADay)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("teen-normal.ttf"), kHtml);
    // With no answers given, both downloads get a 404.
    LoopbackSite site({});

    {
        PrivateFonts fonts(tree.path(), SourcesAt(site.base()));
        fonts.Start(true);
        fonts.Wait();
    }
    EXPECT_EQ(site.requests(), 2);
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("BRITANIC.TTF"))));
    EXPECT_EQ(tree.readFile(QStringLiteral("teen-normal.ttf")), kHtml);

    {
        PrivateFonts fonts(tree.path(), SourcesAt(site.base()));
        fonts.Start(true);
        fonts.Wait();
    }
    EXPECT_EQ(site.requests(), 2) << "no new try within a day";

    QFile marker(tree.path(QStringLiteral(".download-failed")));
    ASSERT_TRUE(marker.open(QIODevice::ReadWrite));
    // The age of the marker file is its modification time. Moving it back two days ends the
    // waiting time without the test having to wait.
    ASSERT_TRUE(marker.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    marker.close();
    {
        PrivateFonts fonts(tree.path(), SourcesAt(site.base()));
        fonts.Start(true);
        fonts.Wait();
    }
    // Two requests from the first run and two from this one; the run in between made none.
    EXPECT_EQ(site.requests(), 4);
}

TEST(PrivateFonts, AnUnreachableSiteChangesNothing)
{
    TempTree tree;
    PrivateFonts fonts(tree.path(), SourcesAt(QStringLiteral("https://127.0.0.1:1")));
    fonts.Start(true);
    // Stop is used here in place of Wait. Whether the attempt has already failed or is broken off,
    // no file may be left behind.
    fonts.Stop();
    EXPECT_TRUE(fonts.AddedFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("BRITANIC.TTF"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("teen-normal.ttf"))));
}

TEST(PrivateFonts, WithoutDownloadNothingIsFetched)
{
    TempTree tree;
    int downloads = 0;
    PrivateFonts fonts(tree.path(), SourcesAt(QStringLiteral("https://site.test")),
                       [&downloads](const QString&, const QString&, const std::atomic<bool>&) {
                           ++downloads;
                           // The function would report success, so only the false given to Start
                           // keeps the count at 0.
                           return true;
                       });
    fonts.Start(false);
    fonts.Stop();
    EXPECT_EQ(downloads, 0);
}

} // namespace

// Fonts need the graphical application object, which the shared test main
// of this folder does not make: this program has its own.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A platform chosen from outside is respected; otherwise "offscreen" lets the tests run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // On Unix, QApplication takes over the locale of the environment, so the numeric part is set
    // back to "C" after it is made, not before.
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
