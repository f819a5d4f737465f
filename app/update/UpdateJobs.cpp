/*
 * Runs posted jobs one at a time, in order, on a thread that Post starts with the first job. Stop
 * empties the queue, and the destructor then joins the thread.
 */
#include "app/update/UpdateJobs.h"

UpdateJobs::~UpdateJobs() {
    // Stop comes before join: Run returns at its next check, after any job under way finishes, so
    // the destructor waits for that job.
    Stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void UpdateJobs::Post(std::function<void()> job) {
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
        return;
    }
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable()) {
        // The thread is started under the lock, so two Posts cannot both start one.
        m_thread = std::thread(&UpdateJobs::Run, this);
    }
    m_changed.notify_all();
}

void UpdateJobs::Stop() {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_jobs.clear();
    m_changed.notify_all();
}

void UpdateJobs::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping wins over jobs still queued.
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}
