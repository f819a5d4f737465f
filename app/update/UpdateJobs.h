#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Where the update checks and downloads do their network part: never on the device worker,
// whose keyboard tasks must not wait for a server that does not answer.
class NetworkJobs {
public:
    virtual ~NetworkJobs() = default;
    // Runs `job` later, after the jobs posted before it.
    virtual void Post(std::function<void()> job) = 0;
};

// One thread, started with the first job, that runs the posted jobs in the order they came.
// A job that waits on the network is ended by cancelling its transfer (the downloader's
// Cancel), not here.
class UpdateJobs : public NetworkJobs {
public:
    UpdateJobs() = default;
    ~UpdateJobs() override;
    UpdateJobs(const UpdateJobs&) = delete;
    UpdateJobs& operator=(const UpdateJobs&) = delete;

    void Post(std::function<void()> job) override;
    // Drops the jobs not begun and refuses later ones; the job under way ends on its own.
    void Stop();

private:
    void Run();

    std::mutex m_mutex; // guards m_jobs and m_stopping
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
