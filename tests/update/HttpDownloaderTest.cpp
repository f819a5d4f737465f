/*
 * Tests HttpDownloader's FetchText and DownloadFile against a LocalHttpServer whose routes are
 * handlers writing raw HTTP/1.0 answers onto the socket. Each test gets its own temporary folder
 * named after the test, and a downloader with 2000 ms timeouts set before any transfer. Results
 * are checked as 1 for success, -1 for failure and -2 for a cancel, and after every failure no
 * target file may remain. Progress is read from messages posted to a message-only window and
 * drained after the transfer returns; cancel tests call Cancel from a second thread while a
 * transfer blocks.
 */
#include "LocalHttpServer.h"

#include "app/update/HttpDownloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bytes depend on their position so a dropped, repeated or misplaced chunk changes the file; for
// example i = 7 gives 7 * 131 + 1 = 918, and 918 & 0xFF = 150.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    }
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Collects the progress values posted to a message-only window.
class ProgressWindow {
public:
    ProgressWindow()
        : m_window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                   nullptr)) {}
    ~ProgressWindow() { DestroyWindow(m_window); }
    HWND Handle() const { return m_window; }

    // Removes only kProgressMessage messages for this window, so a second call returns just those
    // posted since the first; every one must carry wParam 0 and the value in lParam.
    std::vector<int> Values() {
        std::vector<int> values;
        MSG msg;
        while (PeekMessageW(&msg, m_window, HttpDownloader::kProgressMessage,
                            HttpDownloader::kProgressMessage, PM_REMOVE)) {
            EXPECT_EQ(msg.wParam, 0u);
            values.push_back(static_cast<int>(msg.lParam));
        }
        return values;
    }

private:
    HWND m_window;
};

class HttpDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("download-" +
                    std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(m_folder);
        // The stall test relies on these limits ending a transfer long before its server's 60
        // second stall is over.
        m_downloader.SetTimeouts(2000, 2000);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::wstring Target() const { return (m_folder / "package.zip").wstring(); }

    LocalHttpServer m_server;
    HttpDownloader m_downloader;
    fs::path m_folder;
};

TEST_F(HttpDownloaderTest, FetchesTheVersionText) {
    m_server.Route("/clavira/version", LocalHttpServer::Answer(200, "1.0.2"));
    m_server.Start();
    std::wstring text;
    EXPECT_EQ(m_downloader.FetchText(m_server.Url("/clavira/version"), text), 1);
    EXPECT_EQ(text, L"1.0.2");
}

TEST_F(HttpDownloaderTest, ErrorAnswersAndOversizedTextsAreFailures) {
    // 1 << 20 is 1,048,576 bytes, which FetchText must reject as too large even with status 200.
    m_server.Route("/huge", LocalHttpServer::Answer(200, std::string(1 << 20, '1')));
    m_server.Start();
    std::wstring text = L"unchanged";
    // No route exists for /missing, so the server answers with an error; text must keep its
    // earlier value through both failures.
    EXPECT_EQ(m_downloader.FetchText(m_server.Url("/missing"), text), -1) << "404 with a body";
    EXPECT_EQ(m_downloader.FetchText(m_server.Url("/huge"), text), -1);
    EXPECT_EQ(text, L"unchanged");
}

TEST_F(HttpDownloaderTest, ConnectionRefusedIsAFailure) {
    // Nothing listens on port 9 of the loopback address.
    std::wstring text;
    EXPECT_EQ(m_downloader.FetchText(L"http://127.0.0.1:9/version", text), -1);
    EXPECT_EQ(m_downloader.DownloadFile(L"http://127.0.0.1:9/a.zip", Target(), nullptr), -1);
    EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(HttpDownloaderTest, DownloadsExactlyWithEveryProgressValueOnce) {
    const std::string package = Pattern(5 * 1024 * 1024);
    m_server.Route("/clavira//Keyboard-Software-1.0.2.zip", LocalHttpServer::Answer(200, package));
    m_server.Start();
    ProgressWindow window;
    EXPECT_EQ(m_downloader.DownloadFile(m_server.Url("/clavira//Keyboard-Software-1.0.2.zip"),
                                        Target(), window.Handle()),
              1);
    EXPECT_TRUE(ReadFile(Target()) == package) << "byte for byte";

    // A 5 MiB download must post 2, then 8, then every value from 10 to 100 in rising order: 93
    // messages, none repeated or skipped.
    std::vector<int> expected = {2, 8};
    for (int value = 10; value <= 100; ++value) {
        expected.push_back(value);
    }
    EXPECT_EQ(window.Values(), expected);

    // The next download starts by going back to 0.
    m_downloader.DownloadFile(m_server.Url("/missing"), Target(), window.Handle());
    // A failed transfer still posts 0 first, then 2, and nothing after that.
    EXPECT_EQ(window.Values(), (std::vector<int>{0, 2}));
}

TEST_F(HttpDownloaderTest, ShortOrFailedDownloadsLeaveNoFile) {
    // The header promises 100000 bytes but only 50000 follow before the handler returns, so the
    // body ends short.
    m_server.Route("/short", [](SOCKET socket, const std::atomic<bool>&) {
        LocalHttpServer::Send(socket, "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                                          std::string(50000, 'x'));
    });
    m_server.Start();
    EXPECT_EQ(m_downloader.DownloadFile(m_server.Url("/short"), Target(), nullptr), -1);
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_EQ(m_downloader.DownloadFile(m_server.Url("/missing"), Target(), nullptr), -1);
    EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(HttpDownloaderTest, StallingServerIsGivenUp) {
    // The server would stall for a minute; the download must end while it still stalls.
    std::atomic<bool> stalling{false};
    m_server.Route("/stall", [&stalling](SOCKET socket, const std::atomic<bool>& stopping) {
        LocalHttpServer::Send(socket, "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\nabc");
        stalling = true;
        // 1200 rounds of 50 ms is 60 seconds, cut short only when the server stops.
        for (int i = 0; i < 1200 && !stopping; ++i) {
            Sleep(50);
        }
        stalling = false;
    });
    m_server.Start();
    EXPECT_EQ(m_downloader.DownloadFile(m_server.Url("/stall"), Target(), nullptr), -1);
    // stalling is still true when DownloadFile returns, which shows the downloader gave up on its
    // own limits rather than waiting for the handler to finish.
    EXPECT_TRUE(stalling) << "the download waited for the server to give up";
    EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(HttpDownloaderTest, CancelledTransferReturnsMinusTwo) {
    // 100 chunks of 10000 bytes make exactly the 1,000,000 promised, sent 20 ms apart over about 2
    // seconds, so the cancel at 200 ms lands in the middle of the body.
    m_server.Route("/slow", [](SOCKET socket, const std::atomic<bool>& stopping) {
        LocalHttpServer::Send(socket, "HTTP/1.0 200 OK\r\nContent-Length: 1000000\r\n\r\n");
        for (int i = 0; i < 100 && !stopping; ++i) {
            LocalHttpServer::Send(socket, std::string(10000, 'y'));
            Sleep(20);
        }
    });
    m_server.Start();
    std::thread canceller([this] {
        Sleep(200);
        m_downloader.Cancel();
    });
    EXPECT_EQ(m_downloader.DownloadFile(m_server.Url("/slow"), Target(), nullptr), -2);
    canceller.join();
    EXPECT_FALSE(fs::exists(Target()));
}

// A server that takes the request and then says nothing more (a captive portal, a firewall, a
// slow proxy), before its answer or in the middle of the body: a cancel from another thread
// ends the transfer while the server still stalls, long before the limits would.
TEST_F(HttpDownloaderTest, CancelEndsTheWaitForAServerThatStalls) {
    // Each stalling route is tried with both FetchText and DownloadFile.
    struct Case {
        const char* path;
        bool download;
    };
    const Case cases[] = {{"/silent", false}, {"/silent", true}, {"/body", false}, {"/body", true}};
    std::atomic<bool> stalling{false};
    std::atomic<bool> released{false};
    // Shared by both routes: holds the handler until the test releases it or the server stops,
    // raising stalling for as long as it waits.
    const auto stall = [&](const std::atomic<bool>& stopping) {
        stalling = true;
        while (!released && !stopping) {
            Sleep(20);
        }
        stalling = false;
    };
    m_server.Route("/silent", [&](SOCKET, const std::atomic<bool>& stopping) { stall(stopping); });
    m_server.Route("/body", [&](SOCKET socket, const std::atomic<bool>& stopping) {
        LocalHttpServer::Send(socket, "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\nabc");
        stall(stopping);
    });
    m_server.Start();
    for (const Case& c : cases) {
        // A fresh downloader per case, since a cancel also holds for every later transfer on the
        // same downloader.
        HttpDownloader downloader;
        // With 60 second limits, only Cancel can end the wait within the test.
        downloader.SetTimeouts(60000, 60000);
        released = false;
        // The canceller waits until the handler is stalling, so Cancel always arrives while the
        // server is holding the connection.
        std::thread canceller([&] {
            while (!stalling) {
                Sleep(10);
            }
            downloader.Cancel();
        });
        std::wstring text;
        const int result = c.download
                               ? downloader.DownloadFile(m_server.Url(c.path), Target(), nullptr)
                               : downloader.FetchText(m_server.Url(c.path), text);
        EXPECT_EQ(result, -2) << c.path << " " << c.download;
        EXPECT_TRUE(stalling) << c.path << " " << c.download;
        canceller.join();
        EXPECT_FALSE(fs::exists(Target()));
        // Releases the handler and waits for stalling to drop, so the next case's canceller cannot
        // see a stale true and cancel too early.
        released = true;
        while (stalling) {
            Sleep(10);
        }
    }
}

// A cancel between two transfers of one task (the version, then the package) holds for the
// second: nothing more is asked of the server and no file appears.
TEST_F(HttpDownloaderTest, CancelHoldsForEveryLaterTransfer) {
    std::atomic<int> requests{0};
    m_server.Route("/clavira/version", [&requests](SOCKET socket, const std::atomic<bool>&) {
        ++requests;
        LocalHttpServer::Send(socket, "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n1.0.2");
    });
    m_server.Start();
    // Cancel before any transfer: requests staying 0 proves neither call even connected.
    m_downloader.Cancel();
    std::wstring text;
    EXPECT_EQ(m_downloader.FetchText(m_server.Url("/clavira/version"), text), -2);
    EXPECT_EQ(m_downloader.DownloadFile(m_server.Url("/clavira/version"), Target(), nullptr), -2);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(fs::exists(Target()));
}

} // namespace
