/*
 * Publishes the live RFileSystem through a global pointer, set on construction and cleared on
 * destruction, for instance().
 */
#include "engine/core/file_system.h"

namespace {
RFileSystem* g_fileSystem = nullptr;
}

RFileSystem::RFileSystem() { g_fileSystem = this; }
RFileSystem::~RFileSystem() { g_fileSystem = nullptr; }
bool RFileSystem::start() { return true; }
void RFileSystem::stop() {}
RFileSystem* RFileSystem::instance() { return g_fileSystem; }
