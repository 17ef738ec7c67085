// A thread of the session layer with the stack size it asks for: the receiver and the pinger
// need little. Under a sanitizer, whose frames are several times larger, the stack grows to fit.
// The owner joins it (join, or the destructor) after telling its body to end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class LNetWorkerThread {
public:
    LNetWorkerThread() = default;
    ~LNetWorkerThread() { join(); }
    LNetWorkerThread(const LNetWorkerThread&) = delete;
    LNetWorkerThread& operator=(const LNetWorkerThread&) = delete;

    // Starts body on a new thread named name (shortened to what the system keeps); false when
    // one already runs or none could be made.
    bool start(const std::string& name, std::size_t stackBytes, std::function<void()> body);
    // Waits for the body to return; does nothing when no thread was started.
    void join();
    bool joinable() const { return started_; }

private:
    static void* entry(void* self);

    std::function<void()> body_;
    unsigned long thread_ = 0;  // pthread_t
    bool started_ = false;
};
