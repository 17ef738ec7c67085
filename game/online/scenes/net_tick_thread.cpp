/*
 * Drives the current network scene from a thread of its own. start() launches a thread that
 * repeats tickOnce() until stop() clears running_ and waits for it. Each pass sleeps out the pace,
 * asks lobbyOpen_ and ticks the scene in the slot. setPace() hands over a new pace through
 * atomics.
 */
#include "game/online/scenes/net_tick_thread.h"

#include "engine/core/app/app_base.h"
#include "engine/core/threads/thread.h"
#include "game/online/scenes/net_scene_slot.h"

namespace net_tick_thread {
// Counts thread objects, not running procedures: a thread whose loop has ended still counts until
// its object is destroyed.
std::atomic<int> alive{0};

// A thread that runs a stored procedure with a stored argument when both are set.
class RNetDThread final : public RThread {
public:
    using Procedure = void (*)(void*);
    RNetDThread() { alive.fetch_add(1, std::memory_order_acq_rel); }
    ~RNetDThread() override { alive.fetch_sub(1, std::memory_order_acq_rel); }
    void setProcedure(Procedure procedure, void* argument) {
        procedure_.store(procedure, std::memory_order_release);
        argument_.store(argument, std::memory_order_release);
    }

protected:
    void run() override {
        Procedure procedure = procedure_.load(std::memory_order_acquire);
        void* argument = argument_.load(std::memory_order_acquire);
        if (procedure && argument) procedure(argument);
    }

private:
    std::atomic<Procedure> procedure_{nullptr};
    std::atomic<void*> argument_{nullptr};
};

void threadProcedure(void* argument) {
    auto* controller = static_cast<NetTickController*>(argument);
    while (controller->running()) controller->tickOnce();
}
}  // namespace net_tick_thread

NetTickController::NetTickController(std::function<bool()> lobbyOpen, RAppClock& clock)
    : lobbyOpen_(std::move(lobbyOpen)), clock_(clock) {}

NetTickController::~NetTickController() {
    stop();
}

bool NetTickController::start() {
    using namespace net_tick_thread;
    if (thread_) return false;
    // Set before the launch, because threadProcedure() tests it first and would return at once on
    // false.
    running_.store(true, std::memory_order_release);
    RRef<RNetDThread> thread = makeRef<RNetDThread>();
    thread->setProcedure(&threadProcedure, this);
    if (thread->start(u"", kBelowNormalPriority, kStackBytes) == 0) {
        running_.store(false, std::memory_order_release);
        return false;
    }
    thread_ = thread;
    return true;
}

void NetTickController::stop() {
    running_.store(false, std::memory_order_release);
    if (!thread_) return;
    // The procedure holds a raw pointer to this controller, so its loop must end before the
    // controller goes.
    if (thread_->isStarted()) thread_->waitForExit();
    static_cast<net_tick_thread::RNetDThread&>(*thread_).setProcedure(nullptr, nullptr);
    thread_.reset();
}

void NetTickController::setPace(NetTickPace pace) {
    pace_.store(pace, std::memory_order_release);
    paceChanged_.store(true, std::memory_order_release);
}

void NetTickController::tickOnce() {
    const NetTickPace pace = pace_.load(std::memory_order_acquire);
    if (pace == NetTickPace::kIdle) {
        clock_.sleepMs(kIdleSleepMs);
    } else {
        waitForSchedule(pace == NetTickPace::kSession ? kSessionPeriodUs : kGamePeriodUs);
    }
    if (!lobbyOpen_()) return;
    if (NetSceneSlot* slot = netSceneSlot()) slot->tickCurrent();
}

void NetTickController::waitForSchedule(std::uint64_t periodUs) {
    std::uint64_t now = clock_.nowUs();
    // The first scheduled tick and the first after a pace change fall due now, whatever the old
    // schedule said.
    if (paceChanged_.exchange(false, std::memory_order_acq_rel)) nextDueUs_ = now;
    if (now < nextDueUs_) {
        // Rounded up to whole milliseconds so as not to wake early: 1,200 us left gives (1200 +
        // 999) / 1000 = 2 ms.
        clock_.sleepMs(std::uint32_t((nextDueUs_ - now + 999) / 1000));
        now = clock_.nowUs();
    }
    // With a due time of 100,000 and a period of 16,667, a tick at 100,400 sets 116,667 and keeps
    // the beat; one at 120,000 is over a period late and sets 136,667.
    nextDueUs_ = now >= nextDueUs_ + periodUs ? now + periodUs : nextDueUs_ + periodUs;
}

int NetTickController::threadsAlive() {
    return net_tick_thread::alive.load(std::memory_order_acquire);
}
