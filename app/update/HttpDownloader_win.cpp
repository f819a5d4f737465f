/*
 * Performs WinINet transfers that a cancel can reach even while blocked. Each call opens its own
 * internet handle with the configured timeouts and hands it to a TimedReader that shares the
 * m_cancelled flag. That reader is registered through ActiveTransfer, so Cancel can wake it under
 * m_activeLock. FetchText collects a capped body in memory and decodes it from UTF-8, while
 * DownloadFile streams blocks to a file and reports progress. Both check the flag before starting,
 * between blocks and after the loop.
 */
#include "app/update/HttpDownloader.h"

#include "app/core/FilePath.h"
#include "app/core/TextCodec.h"
#include "app/update/DownloadProgress.h"
#include "app/update/InternetReader.h"

#include <wininet.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr wchar_t kUserAgent[] = L"Clavira Updater/1.0";
constexpr wchar_t kAcceptHeader[] = L"Accept: */*\r\n\r\n";
constexpr DWORD kRequestFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;

InternetHandle OpenInternet(DWORD connectMs, DWORD receiveMs) {
    DWORD state = 0;
    InternetGetConnectedState(&state, 0);
    // If the call fails, state stays 0 and the no-autoproxy kind is used.
    const DWORD access = (state & INTERNET_CONNECTION_PROXY)
                             ? INTERNET_OPEN_TYPE_PRECONFIG
                             : INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY;
    InternetHandle internet(InternetOpenW(kUserAgent, access, nullptr, nullptr, 0));
    if (internet) {
        InternetSetOptionW(internet.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &connectMs,
                           sizeof connectMs);
        InternetSetOptionW(internet.get(), INTERNET_OPTION_SEND_TIMEOUT, &receiveMs,
                           sizeof receiveMs);
        InternetSetOptionW(internet.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveMs,
                           sizeof receiveMs);
    }
    return internet;
}

// A transfer that did not end with data: -2 when it was cancelled, -1 when it failed.
int FailureCode(TimedReader::Result result) {
    return result == TimedReader::Result::Cancelled ? -2 : -1;
}

} // namespace

// Registering and clearing use the lock that Cancel holds while waking, so Cancel never wakes a
// reader that is gone. The guard is declared after the reader and is destroyed first on every
// return.
class HttpDownloader::ActiveTransfer {
public:
    ActiveTransfer(HttpDownloader& downloader, TimedReader& reader) : m_downloader(downloader) {
        std::lock_guard lock(m_downloader.m_activeLock);
        m_downloader.m_active = &reader;
    }
    ~ActiveTransfer() {
        std::lock_guard lock(m_downloader.m_activeLock);
        m_downloader.m_active = nullptr;
    }
    ActiveTransfer(const ActiveTransfer&) = delete;
    ActiveTransfer& operator=(const ActiveTransfer&) = delete;

private:
    HttpDownloader& m_downloader;
};

void HttpDownloader::Cancel() {
    // The flag is set before taking the lock, so a transfer registering afterwards still sees it
    // through the shared flag, and a later call returns -2 at its first check.
    m_cancelled = true;
    std::lock_guard lock(m_activeLock);
    if (m_active) {
        m_active->Wake();
    }
}

void HttpDownloader::SetTimeouts(DWORD connectMs, DWORD receiveMs) {
    m_connectMs = connectMs;
    m_receiveMs = receiveMs;
}

int HttpDownloader::FetchText(const std::wstring& url, std::wstring& text) {
    if (m_cancelled) {
        return -2;
    }
    InternetHandle internet = OpenInternet(m_connectMs, m_receiveMs);
    if (!internet) {
        return 0;
    }
    TimedReader reader(std::move(internet), url, kAcceptHeader, kRequestFlags, m_connectMs,
                       m_receiveMs, m_cancelled);
    ActiveTransfer active(*this, reader);
    // Open leaves 0 when no length was announced; the size check after the loop is then skipped.
    std::uint64_t announced = 0;
    if (const TimedReader::Result opened = reader.Open(announced);
        opened != TimedReader::Result::Data) {
        return FailureCode(opened);
    }
    std::string body;
    std::vector<char> block(DownloadProgress::kBlockBytes);
    DWORD read = 0;
    while (!m_cancelled) {
        if (const TimedReader::Result result = reader.Read(block, read);
            result != TimedReader::Result::Data) {
            return FailureCode(result);
        }
        if (read == 0) {
            break;
        }
        body.append(block.data(), read);
        // The check follows each append, so at most kMaxTextBytes plus one block is held before -1
        // is returned. `text` is written only on success.
        if (body.size() > kMaxTextBytes) {
            return -1;
        }
    }
    if (m_cancelled) {
        return -2;
    }
    if (announced != 0 && body.size() != announced) {
        return -1;
    }
    text = Utf8ToWide(body);
    return 1;
}

int HttpDownloader::DownloadFile(const std::wstring& url, const std::wstring& path, HWND window) {
    // Progress starts from the value the last download ended at, and remember stores the
    // reporter's last value back on every return. Without a window nothing is posted.
    DownloadProgress progress(
        [window](int value) {
            if (window) {
                PostMessageW(window, kProgressMessage, 0, value);
            }
        },
        m_lastProgress);
    const auto remember = [&](int result) {
        m_lastProgress = progress.Last();
        return result;
    };
    if (m_cancelled) {
        return remember(-2);
    }
    // Fixed steps mark the stages: 0 before connecting, 2 with a handle, 8 once the request is
    // open and 10 with the file created. ReportReceived covers the body, and 100 means success.
    progress.Report(0);

    InternetHandle internet = OpenInternet(m_connectMs, m_receiveMs);
    if (!internet) {
        return remember(0);
    }
    progress.Report(2);
    TimedReader reader(std::move(internet), url, kAcceptHeader, kRequestFlags, m_connectMs,
                       m_receiveMs, m_cancelled);
    ActiveTransfer active(*this, reader);
    std::uint64_t length = 0;
    if (const TimedReader::Result opened = reader.Open(length);
        opened != TimedReader::Result::Data) {
        return remember(FailureCode(opened));
    }
    progress.Report(8);

    const std::filesystem::path file = PathFromWide(path);
    std::error_code ignored;
    // An older file is removed first, so a file that cannot be created leaves none behind either.
    std::filesystem::remove(file, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return remember(-1);
    }
    progress.Report(10);

    const auto fail = [&](int result) {
        out.close();
        std::filesystem::remove(file, ignored);
        return remember(result);
    };
    std::vector<char> block(DownloadProgress::kBlockBytes);
    std::uint64_t received = 0;
    DWORD read = 0;
    while (!m_cancelled) {
        if (const TimedReader::Result result = reader.Read(block, read);
            result != TimedReader::Result::Data) {
            return fail(FailureCode(result));
        }
        if (read == 0) {
            break;
        }
        out.write(block.data(), read);
        received += read;
        progress.ReportReceived(received, length);
    }
    if (m_cancelled) {
        return fail(-2);
    }
    out.close();
    // The check comes after close, so a failed write or flush is caught. Example: with 1000 bytes
    // announced and 800 received when the reader returns 0, the result is -1 and the file is
    // deleted.
    if (out.fail() || (length != 0 && received != length)) {
        return fail(-1);
    }
    progress.Report(100);
    return remember(1);
}
