// RModelFileReader: what the model file readers share: the container they fill (borrowed; it
// must outlive the reader) and a message log of the last read (readers that report progress
// write it; nothing shows it to the player). Main thread (model loading).
#pragma once

#include <string>

class RModelData;

class RModelFileReader {
public:
    explicit RModelFileReader(RModelData& target) : target_(target) {}
    virtual ~RModelFileReader() = default;
    RModelFileReader(const RModelFileReader&) = delete;
    RModelFileReader& operator=(const RModelFileReader&) = delete;

    RModelData& target() const { return target_; }
    const std::u16string& log() const { return log_; }

protected:
    RModelData& target_;
    std::u16string log_;
};
