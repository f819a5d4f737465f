/*
 * Tests UpdateJobs, which runs posted jobs on a thread of its own: jobs run in the order posted,
 * and Stop lets the running job finish while dropping those still queued and any posted later.
 * Promises and futures order the threads instead of sleeps.
 */
#include "app/update/UpdateJobs.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <vector>

namespace {

TEST(UpdateJobs, RunsTheJobsInTheOrderPosted) {
    std::mutex lock;
    std::vector<int> ran;
    std::promise<void> done;
    UpdateJobs jobs;
    for (int job = 1; job <= 5; ++job) {
        jobs.Post([&, job] {
            // Jobs run on the worker thread, so ran is guarded on both sides.
            std::lock_guard guard(lock);
            ran.push_back(job);
        });
    }
    // Because order is kept, this job runs only after all five before it, so waiting on it is
    // enough.
    jobs.Post([&] { done.set_value(); });
    done.get_future().wait();
    std::lock_guard guard(lock);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
}

// At exit the job under way ends on its own; those behind it, and later ones, never run.
TEST(UpdateJobs, StopDropsTheJobsNotBegun) {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> ran;
    {
        UpdateJobs jobs;
        jobs.Post([&] {
            started.set_value();
            released.wait();
            ran.push_back(1);
        });
        jobs.Post([&] { ran.push_back(2); });
        started.get_future().wait();
        // Stop comes while job 1 is blocked, so job 2 is still queued and job 3 is posted
        // afterwards.
        jobs.Stop();
        jobs.Post([&] { ran.push_back(3); });
        release.set_value();
    }
    // ran is read only after jobs is destroyed at the closing brace, so job 1 must have finished
    // by then.
    EXPECT_EQ(ran, std::vector<int>{1});
}

} // namespace
