// Input ports and the devices behind them. Port 0 reads the keyboard and the first free
// controller, port 1 a silent device. Poll and update run once per fixed step on the main thread.
#pragma once

#include "engine/core/ref_counted.h"

class RInput : public RRefCounted {
public:
    virtual void stop() {}
    void resetState() {}
};

class RDefaultInput : public RInput {
public:
    void start() {}
};

class RDummyInput : public RInput {};

class RInputManager {
public:
    static constexpr int kPortCount = 8;

    RInputManager();
    ~RInputManager();
    RInputManager(const RInputManager&) = delete;
    RInputManager& operator=(const RInputManager&) = delete;

    void clear();
    void setStarted(bool started) { started_ = started; }
    bool started() const { return started_; }
    void setPortInput(int port, RInput* input);
    void poll() {}
    void update() {}
    void flushFrames() {}
    void stopPorts() {}
    void shutdown();

    static RInputManager* instance();

private:
    bool started_ = false;
    RInput* ports_[kPortCount] = {};
};

// Makes the keyboard device and one controller device per joystick slot.
void createInputDevices(RInputManager& manager);
