#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// A list of codes appended by one thread and drained from the front by the device worker.
// m_mutex guards m_items and m_frontStarted for each single operation; the worker starts the
// front, works, and removes it afterwards, and is the only thread that starts or removes.
//
// An entry can stand for several requests of the same code: a request whose work would only
// repeat a waiting one joins it (AppendOrJoin), and the worker learns on removal how many
// requests the work answered and how many of them wait under a wait dialog.
class WorkerQueue {
public:
    struct Entry {
        int code = 0;
        int requests = 1;
        // The requests that showed a wait dialog: the work closes this many, no more.
        int waitDialogs = 0;
    };

    void Append(int code, int waitDialogs = 0) {
        std::lock_guard lock(m_mutex);
        m_items.push_back({code, 1, waitDialogs});
    }
    // Joins the request to a waiting, not yet started entry of the same code; the started front
    // may already have read what this request changed, so it never takes a request in. The
    // joined entry keeps its place unless an entry that must stay after it (ordered(code) of
    // that entry) waits behind it: then the request goes to the end and takes the waiting
    // entry's requests and wait dialogs with it, so the newest request of each code keeps its order
    // among them. True when nothing new was appended.
    bool AppendOrJoin(int code, int waitDialogs, const std::function<bool(int)>& ordered) {
        std::lock_guard lock(m_mutex);
        const auto first = m_items.begin() + (m_frontStarted ? 1 : 0);
        for (auto waiting = first; waiting != m_items.end(); ++waiting) {
            if (waiting->code != code) {
                continue;
            }
            const bool overtaken = std::any_of(waiting + 1, m_items.end(),
                                               [&](const Entry& e) { return ordered(e.code); });
            Entry joined = *waiting;
            ++joined.requests;
            joined.waitDialogs += waitDialogs;
            if (!overtaken) {
                *waiting = joined;
                return true;
            }
            m_items.erase(waiting);
            m_items.push_back(joined);
            return true;
        }
        m_items.push_back({code, 1, waitDialogs});
        return false;
    }
    // The front's work begins: requests appended from now on no longer join it, so the
    // returned count of requests is final.
    std::optional<Entry> StartFront() {
        std::lock_guard lock(m_mutex);
        if (m_items.empty()) {
            return std::nullopt;
        }
        m_frontStarted = true;
        return m_items.front();
    }
    // Removes the front code and returns it; nothing when the queue is empty.
    std::optional<int> TakeFront() {
        const std::optional<Entry> entry = TakeFrontEntry();
        if (!entry) {
            return std::nullopt;
        }
        return entry->code;
    }
    std::optional<Entry> TakeFrontEntry() {
        std::lock_guard lock(m_mutex);
        if (m_items.empty()) {
            return std::nullopt;
        }
        const Entry entry = m_items.front();
        m_items.pop_front();
        m_frontStarted = false;
        return entry;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_items.clear();
        m_frontStarted = false;
    }
    bool Empty() const {
        std::lock_guard lock(m_mutex);
        return m_items.empty();
    }
    std::vector<int> Snapshot() const {
        std::lock_guard lock(m_mutex);
        std::vector<int> codes;
        codes.reserve(m_items.size());
        for (const Entry& entry : m_items) {
            codes.push_back(entry.code);
        }
        return codes;
    }

    // The codes not yet started, front to back.
    std::vector<int> Waiting() const {
        std::lock_guard lock(m_mutex);
        std::vector<int> codes;
        for (auto entry = m_items.begin() + (m_frontStarted ? 1 : 0); entry != m_items.end();
             ++entry) {
            codes.push_back(entry->code);
        }
        return codes;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Entry> m_items;
    bool m_frontStarted = false;
};
