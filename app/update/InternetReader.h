#pragma once

#include <windows.h>

#include <wininet.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct InternetHandleCloser {
    void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

// One WinINet request whose every wait has a time limit and can be cancelled. Not every
// WinINet honours its limits while a call waits for the server (Wine's does not), and such a
// call cannot be interrupted there either. So a helper thread opens the address and reads
// ahead into a short queue, and the transfer waits on the queue. The helper thread owns the
// handles and is the only one that closes them: a helper still waiting when the transfer ends
// is left behind and closes them once its call returns.
class TimedReader {
public:
    enum class Result { Data, Failed, TimedOut, Cancelled };

    // Takes over the session `internet` and starts opening `url` with `headers` and `flags`.
    // `cancelled` is watched by every wait; Wake() makes a waiting transfer look at it.
    // The server has `connectMs` + `receiveMs` to answer and `receiveMs` for each block.
    TimedReader(InternetHandle internet, const std::wstring& url, const std::wstring& headers,
                DWORD flags, DWORD connectMs, DWORD receiveMs, const std::atomic<bool>& cancelled);
    ~TimedReader();
    TimedReader(const TimedReader&) = delete;
    TimedReader& operator=(const TimedReader&) = delete;

    // Waits for the server's answer: Data when it answered with success, with the announced
    // length in `length` (0 when it gave none); Failed when it could not be opened or answered
    // with an error.
    Result Open(std::uint64_t& length);
    // The next block, or an empty one (read = 0) at the end of the data.
    Result Read(std::vector<char>& block, DWORD& read);
    // Ends the current wait at once; any thread.
    void Wake();

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::vector<char>> blocks;
        bool opened = false; // the server answered with success
        std::uint64_t length = 0;
        bool ended = false; // end of data, a failed open or a failed read
        bool failed = false;
        bool abandoned = false;
    };
    struct Request {
        std::wstring url;
        std::wstring headers;
        DWORD flags = 0;
        DWORD connectMs = 0;
        DWORD receiveMs = 0;
    };

    static void Transfer(std::shared_ptr<Shared> shared, HINTERNET internet, Request request);
    static void ReadAhead(Shared& shared, HINTERNET request);
    // Waits until `ready` holds, the limit passes or the transfer is cancelled.
    template <typename Ready>
    Result Wait(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit, Ready ready);

    const std::chrono::milliseconds m_openLimit;
    const std::chrono::milliseconds m_readLimit;
    const std::atomic<bool>& m_cancelled;
    std::shared_ptr<Shared> m_shared;
};
