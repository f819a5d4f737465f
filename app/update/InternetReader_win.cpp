/*
 * Implements TimedReader on WinINet. The constructor hands the session and the request to a
 * detached thread running Transfer, which opens the address, publishes the answer in Shared and
 * then fills the block queue through ReadAhead. Open and Read wait on the same mutex and condition
 * variable, each with its own limit, and watch the caller's cancel flag. The destructor only marks
 * Shared abandoned. The detached thread keeps Shared alive through its own shared_ptr and closes
 * both handles itself once its last WinINet call returns.
 */
#include "app/update/InternetReader.h"

#include "app/update/DownloadProgress.h"

#include <thread>

namespace {

// At most this many blocks wait in the queue; ReadAhead stops reading until Read takes one, so a
// slow consumer does not make the queue grow without bound.
constexpr size_t kBlocksAhead = 64;

// Not every WinINet carries the session's limits over to the open connection.
void SetTimeouts(HINTERNET handle, DWORD connectMs, DWORD receiveMs) {
    InternetSetOptionW(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connectMs, sizeof connectMs);
    InternetSetOptionW(handle, INTERNET_OPTION_SEND_TIMEOUT, &receiveMs, sizeof receiveMs);
    InternetSetOptionW(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveMs, sizeof receiveMs);
}

// An answer other than success counts as a failure to open.
bool Succeeded(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof status;
    const BOOL http = HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                                     &status, &size, nullptr);
    // When the status cannot be queried, the answer counts as success; otherwise only 200 to 299
    // passes, so a 404 fails the open.
    return !http || (status >= 200 && status <= 299);
}

// The announced length, or 0 when the server gave none.
std::uint64_t ContentLength(HINTERNET request) {
    wchar_t text[32] = {};
    // The size is the buffer in bytes, as HttpQueryInfoW expects; a header too long for it makes
    // the query fail and reads as 0.
    DWORD size = sizeof text;
    if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) {
        return 0;
    }
    return std::wcstoull(text, nullptr, 10);
}

} // namespace

// The open wait gets both limits, since the server must first connect and then answer: connectMs
// 5000 and receiveMs 10000 give 15 s. Each Read gets only receiveMs.
TimedReader::TimedReader(InternetHandle internet, const std::wstring& url,
                         const std::wstring& headers, DWORD flags, DWORD connectMs, DWORD receiveMs,
                         const std::atomic<bool>& cancelled)
    : m_openLimit(std::chrono::milliseconds(connectMs) + std::chrono::milliseconds(receiveMs)),
      m_readLimit(std::chrono::milliseconds(receiveMs)), m_cancelled(cancelled),
      m_shared(std::make_shared<Shared>()) {
    // The session leaves the unique_ptr here, and from now on only Transfer closes it, even if
    // this object is destroyed first. Detaching means a WinINet call that never returns cannot
    // hold up the destructor.
    std::thread(Transfer, m_shared, internet.release(),
                Request{url, headers, flags, connectMs, receiveMs})
        .detach();
}

TimedReader::~TimedReader() {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    // The notify lets a ReadAhead waiting for queue room return at once; a helper inside
    // InternetReadFile sees the flag after its call and drops its block.
    m_shared->abandoned = true;
    m_shared->changed.notify_all();
}

void TimedReader::Wake() {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->changed.notify_all();
}

template <typename Ready>
TimedReader::Result TimedReader::Wait(std::unique_lock<std::mutex>& lock,
                                      std::chrono::milliseconds limit, Ready ready) {
    // wait_for returns the predicate's last value, so done is false only on timeout; cancellation
    // is checked afterwards, so it wins over data that arrived at the same moment.
    const bool done =
        m_shared->changed.wait_for(lock, limit, [&] { return m_cancelled.load() || ready(); });
    if (m_cancelled.load()) {
        return Result::Cancelled;
    }
    return done ? Result::Data : Result::TimedOut;
}

TimedReader::Result TimedReader::Open(std::uint64_t& length) {
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    const Result result =
        Wait(lock, m_openLimit, [&] { return m_shared->opened || m_shared->ended; });
    if (result != Result::Data) {
        return result;
    }
    // ended without opened means the open failed or the server answered with an error.
    if (!m_shared->opened) {
        return Result::Failed;
    }
    length = m_shared->length;
    return Result::Data;
}

TimedReader::Result TimedReader::Read(std::vector<char>& block, DWORD& read) {
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    const Result result =
        Wait(lock, m_readLimit, [&] { return !m_shared->blocks.empty() || m_shared->ended; });
    if (result != Result::Data) {
        return result;
    }
    if (!m_shared->blocks.empty()) {
        // The swap hands the block over without copying; the notify wakes a ReadAhead waiting on a
        // full queue.
        block.swap(m_shared->blocks.front());
        m_shared->blocks.pop_front();
        m_shared->changed.notify_all();
        read = static_cast<DWORD>(block.size());
        return Result::Data;
    }
    // The queue is empty and ended is set: a clean end gives Data with read 0, and a failed
    // InternetReadFile gives Failed. Queued blocks are always handed out before the end is
    // reported.
    read = 0;
    return m_shared->failed ? Result::Failed : Result::Data;
}

void TimedReader::Transfer(std::shared_ptr<Shared> shared, HINTERNET internet, Request request) {
    HINTERNET opened =
        InternetOpenUrlW(internet, request.url.c_str(), request.headers.c_str(),
                         static_cast<DWORD>(request.headers.size()), request.flags, 0);
    const bool answered = opened && Succeeded(opened);
    if (opened) {
        // The limits are set before ReadAhead starts, so every InternetReadFile runs under them.
        SetTimeouts(opened, request.connectMs, request.receiveMs);
    }
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->opened = answered;
        // The length is set under the same lock as opened, so Open never sees one without the
        // other.
        shared->length = answered ? ContentLength(opened) : 0;
        shared->ended = !answered;
        shared->failed = !answered;
        shared->changed.notify_all();
    }
    if (answered) {
        ReadAhead(*shared, opened);
    }
    // This point is reached after the end of data, a failure or abandonment; in every case this
    // thread closes both handles.
    if (opened) {
        InternetCloseHandle(opened);
    }
    InternetCloseHandle(internet);
}

void TimedReader::ReadAhead(Shared& shared, HINTERNET request) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(shared.mutex);
            // The lock is released across InternetReadFile, so Read and the destructor never wait
            // for the network.
            shared.changed.wait(
                lock, [&] { return shared.blocks.size() < kBlocksAhead || shared.abandoned; });
            if (shared.abandoned) {
                return;
            }
        }
        std::vector<char> block(DownloadProgress::kBlockBytes);
        DWORD count = 0;
        const BOOL ok =
            InternetReadFile(request, block.data(), static_cast<DWORD>(block.size()), &count);
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.abandoned) {
            return;
        }
        // A successful read of 0 bytes is the end of the data.
        if (!ok || count == 0) {
            shared.failed = !ok;
            shared.ended = true;
            shared.changed.notify_all();
            return;
        }
        block.resize(count);
        shared.blocks.push_back(std::move(block));
        shared.changed.notify_all();
    }
}
