// Feeds arbitrary bytes to the lobby directory as one client's stream: cut into records, each
// handled by a directory over a session that has signed on (the token of each request is
// filled in, so the handlers behind it are reached), and each payload read as every shared
// message part.
#include "platform/lobby_directory.h"
#include "platform/lobby_protocol.h"
#include "platform/lobby_record.h"

#include <cstring>
#include <memory>

namespace {
namespace lobby = platform::lobby;

class CaptureLink : public lobby::SessionLink {
public:
    void send(std::string record) override {
        lobby::RecordStream stream;
        stream.feed(record);
        auto r = stream.next();
        if (!r) __builtin_trap();  // the directory writes only whole, well-formed records
        if (r->type == static_cast<std::uint16_t>(lobby::Msg::Welcome) && r->payload.size() == 8) {
            lobby::FieldReader reader(r->payload);
            token = reader.u64();
        }
    }
    void close() override { closed = true; }
    std::uint64_t token = 0;
    bool closed = false;
};

void readParts(const std::string& payload) {
    auto read = [&](auto part) {
        lobby::FieldReader r(payload);
        part(r);
        (void)r.done();
    };
    read([](lobby::FieldReader& r) { lobby::readSnapshot(r); });
    read([](lobby::FieldReader& r) { lobby::readHello(r); });
    read([](lobby::FieldReader& r) { lobby::readFilter(r); });
    read([](lobby::FieldReader& r) { lobby::readPresence(r); });
    read([](lobby::FieldReader& r) { lobby::readPresenceChange(r); });
    read([](lobby::FieldReader& r) { lobby::readBoardRow(r); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lobby::Directory directory([] {
        lobby::Directory::Options options;
        options.clock = [] { return std::uint64_t{1000}; };
        return options;
    }());
    auto link = std::make_shared<CaptureLink>();
    const lobby::SessionId session = directory.open(link, 0x7f000001);
    lobby::Hello hello;
    hello.userId = 0x1100001;
    hello.persona = "fuzz";
    lobby::RecordWriter w = lobby::writer(lobby::Msg::Hello);
    lobby::writeHello(w, hello);
    lobby::RecordStream greeting;
    greeting.feed(w.finish());
    directory.receive(session, *greeting.next());

    lobby::RecordStream stream;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    stream.feed(bytes.substr(0, size / 2));
    stream.feed(bytes.substr(size / 2));
    while (auto record = stream.next()) {
        readParts(record->payload);
        if (record->payload.size() >= 8) std::memcpy(record->payload.data(), &link->token, 8);
        if (!link->closed) directory.receive(session, *record);
    }
    directory.closed(session);
    return 0;
}
