/*
 * Holds the port table and a global pointer to the manager, set on construction and reset to null
 * on destruction.
 */
#include "engine/core/input_manager.h"

namespace {
RInputManager* g_inputManager = nullptr;
}

RInputManager::RInputManager() { g_inputManager = this; }
RInputManager::~RInputManager() { g_inputManager = nullptr; }

void RInputManager::clear() {
    for (RInput*& port : ports_) port = nullptr;
}

void RInputManager::setPortInput(int port, RInput* input) {
    // Stores a bare pointer without taking a reference; other port numbers are ignored.
    if (port >= 0 && port < kPortCount) ports_[port] = input;
}

void RInputManager::shutdown() {
    clear();
    started_ = false;
}

RInputManager* RInputManager::instance() { return g_inputManager; }

void createInputDevices(RInputManager&) {}
