// The matchmaking client's worker: runs one posted job at a time (connect, disconnect, log in,
// log out) so that the scenes never wait for the service. Posting is refused while a job is
// posted or running. Any thread may post and poll; stop() joins the thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace RNet {
class NgsThread {
public:
    using Runner = std::function<void(int job)>;
    explicit NgsThread(Runner runner);
    ~NgsThread();
    NgsThread(const NgsThread&) = delete;
    NgsThread& operator=(const NgsThread&) = delete;

    bool start();
    // False for job 0, while a job is posted or running, or once stopping.
    bool post(int job);
    // A job is posted or running.
    bool holdsJob() const;
    // Returns once no job is posted or running; at once on the worker itself.
    void waitIdle();
    void stop();
    bool isWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();

    Runner runner_;
    mutable std::mutex lock_;
    std::condition_variable work_;
    std::condition_variable idle_;
    int job_ = 0;  // posted or running; 0 none
    bool stopping_ = false;
    std::thread thread_;
};
}  // namespace RNet
