// The file system: the data root and the file thread that serves file requests.
#pragma once

class RFileSystem {
public:
    RFileSystem();
    ~RFileSystem();
    RFileSystem(const RFileSystem&) = delete;
    RFileSystem& operator=(const RFileSystem&) = delete;

    // Starts the file thread and fixes the data root; false when the thread cannot start.
    bool start();
    void stop();

    // The one file system while it exists.
    static RFileSystem* instance();
};
