#include "engine/graphics/create_texture_sync.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/files/file_system.h"
#include "engine/core/threads/task.h"
#include "engine/core/threads/task_queue.h"
#include "engine/core/threads/thread_id.h"

namespace {

// The one-shot slot shared by the waiting caller and the task.
class TextureResultState : public RRefCounted {
public:
    // The first delivery wins.
    void deliver(const RRef<RTexture>& texture) {
        std::lock_guard guard(lock_);
        if (ready_) return;
        value_ = texture;
        ready_ = true;
    }
    bool ready() const {
        std::lock_guard guard(lock_);
        return ready_;
    }
    RRef<RTexture> value() const {
        std::lock_guard guard(lock_);
        return value_;
    }

private:
    mutable std::mutex lock_;
    bool ready_ = false;
    RRef<RTexture> value_;
};

// The task's side: delivers null when it is dropped without having delivered, so that a task
// discarded unrun (its queue gone) never leaves the caller waiting.
class TextureResultPromise {
public:
    explicit TextureResultPromise(RRef<TextureResultState> state) : state_(std::move(state)) {}
    TextureResultPromise(const TextureResultPromise&) = delete;
    TextureResultPromise& operator=(const TextureResultPromise&) = delete;
    ~TextureResultPromise() {
        if (state_) state_->deliver(nullptr);
    }
    void deliver(const RRef<RTexture>& texture) { state_->deliver(texture); }

private:
    RRef<TextureResultState> state_;
};

class CreateTextureTask final : public RTask {
public:
    CreateTextureTask(RRef<TextureResultState> state, RRef<RMemBlock> file)
        : promise_(std::move(state)), file_(std::move(file)) {}

protected:
    RTaskState run() override {
        RRef<RTexture> texture;
        if (file_) texture = RRef<RTexture>(new RTexture(file_, TEXTURE_FORMAT_FROM_FILE, 1));
        promise_.deliver(texture);
        file_ = nullptr;
        return RTaskState::Done;
    }

private:
    TextureResultPromise promise_;
    RRef<RMemBlock> file_;
};

}  // namespace

RRef<RTexture> createTextureSync(const RRef<RMemBlock>& file) {
    if (!file) return {};
    RRef<TextureResultState> state = makeRef<TextureResultState>();
    RRef<RTask> task = makeRef<CreateTextureTask>(state, file);
    if (!postTask(task)) {
        // No queue for the main thread: run here only when this is the main thread.
        if (currentThreadId() == task->targetThreadId()) task->runOnce();
        task = nullptr;  // an unrun task delivers null as it goes
    }
    RWeakRef<RTask> weakTask(task);
    task = nullptr;
    // On the main thread waitTask runs the task in place; elsewhere the main thread runs it.
    const bool onTargetThread = currentThreadId() == mainThreadId();
    while (!state->ready()) {
        RRef<RTask> pending = weakTask.lock();
        if (pending && onTargetThread)
            waitTask(pending, 1);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return state->value();
}

RRef<RTexture> createTextureSync(std::u16string_view path, const RRef<RFileLoader>& loader,
                                 int heapIndex) {
    RRef<RMemBlock> file = loader ? loader->loadFile(path, heapIndex, 4)
                                  : loadFile(heapIndex, 4, fileMode(FILE_LOCATION_SAVE_OR_DATA, 0),
                                             nullptr, nullptr, path);
    return createTextureSync(file);
}
