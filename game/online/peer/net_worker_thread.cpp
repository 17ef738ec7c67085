/*
 * Runs one stored callable on a POSIX thread with a chosen stack size. The new thread gets a
 * pointer to this object, which must therefore outlive it; join waits for the callable and allows
 * another start. started_ is a plain flag, so the caller must keep start and join from
 * overlapping.
 */
#include "game/online/peer/net_worker_thread.h"

#include "platform/address_sanitizer.h"

#include <pthread.h>

#include <algorithm>
#include <climits>

namespace net_worker_thread {
#if defined(AMBRELLE_ADDRESS_SANITIZER) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kSanitizerScale = 16;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr std::size_t kSanitizerScale = 16;
#else
constexpr std::size_t kSanitizerScale = 1;
#endif
#else
constexpr std::size_t kSanitizerScale = 1;
#endif
}  // namespace net_worker_thread

bool LNetWorkerThread::start(const std::string& name, std::size_t stackBytes,
                             std::function<void()> body) {
    if (started_) return false;
    body_ = std::move(body);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // A size below PTHREAD_STACK_MIN would be refused, so it is raised. At scale 16, 16 KiB
    // becomes 256 KiB.
    const std::size_t stack =
        std::max<std::size_t>(stackBytes * net_worker_thread::kSanitizerScale, PTHREAD_STACK_MIN);
    pthread_attr_setstacksize(&attributes, stack);
    pthread_t thread;
    const bool made = pthread_create(&thread, &attributes, &LNetWorkerThread::entry, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!made) return false;
    // Linux rejects names over 15 characters instead of cutting them.
    pthread_setname_np(thread, name.substr(0, 15).c_str());
    thread_ = thread;
    started_ = true;
    return true;
}

void LNetWorkerThread::join() {
    if (!started_) return;
    pthread_join(static_cast<pthread_t>(thread_), nullptr);
    started_ = false;
}

void* LNetWorkerThread::entry(void* self) {
    static_cast<LNetWorkerThread*>(self)->body_();
    return nullptr;
}
