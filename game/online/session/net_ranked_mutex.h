// Online play's locks, each with a rank (net_lock_ranks.h).
// A thread takes them only in rising rank; taking one at or below a rank it already holds
// aborts at once, naming both locks, so an inversion shows on the first run that meets it and
// not as a rare deadlock. Locked through std::lock_guard / std::unique_lock like any mutex.
#pragma once

#include <mutex>

class NetRankedMutex {
public:
    NetRankedMutex(int rank, const char* name) : rank_(rank), name_(name) {}
    NetRankedMutex(const NetRankedMutex&) = delete;
    NetRankedMutex& operator=(const NetRankedMutex&) = delete;

    void lock();
    void unlock();
    int rank() const { return rank_; }
    const char* name() const { return name_; }
    // Whether the calling thread holds this lock.
    bool heldHere() const;

private:
    std::mutex mutex_;
    int rank_;
    const char* name_;
};
