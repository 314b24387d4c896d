#pragma once
// The camera's address space as the memory and register commands see it: a
// set of non-overlapping regions, each either plain storage or served by the
// device logic. An access must lie inside one region.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace camsim {

// Who asks: the peer's address and which channel the command came on; for
// the file channel, the grant of the privilege its connection belongs to.
struct Requester {
    uint32_t ip = 0;
    uint16_t port = 0;
    enum Channel { Control, SecondControl, FileChannel } channel = Control;
    uint64_t session = 0;
};

class DeviceMemory {
public:
    // A hook answers with a GVCP status. Reads fill `out` (len bytes).
    using ReadHook = std::function<uint16_t(const Requester&, uint32_t offset, uint8_t* out, uint32_t len)>;
    using WriteHook = std::function<uint16_t(const Requester&, uint32_t offset, const uint8_t* in, uint32_t len)>;

    enum Access { ReadOnly = 1, WriteOnly = 2, ReadWrite = 3 };

    // Plain storage, zero filled; an optional hook runs after each write.
    void addStorage(uint32_t base, uint32_t size, Access access = ReadWrite, WriteHook afterWrite = {});
    // A region whose bytes the device logic produces and consumes.
    void addHooked(uint32_t base, uint32_t size, ReadHook read, WriteHook write);

    // Where an access to a hooked region lies in the device logic's own
    // memory, so that a bulk channel moves the bytes without copying them;
    // null when they must go through the hooks. The pointer keeps that
    // memory alive while it is held.
    using ReadSource = std::function<std::shared_ptr<const uint8_t>(uint32_t offset, uint32_t len)>;
    using WriteTarget = std::function<std::shared_ptr<uint8_t>(uint32_t offset, uint32_t len)>;
    void addDirect(uint32_t base, ReadSource source, WriteTarget target);
    // A read through the source needs no hook; bytes received into a
    // target still go through write() to take effect.
    std::shared_ptr<const uint8_t> readSource(uint32_t address, uint32_t len);
    std::shared_ptr<uint8_t> writeTarget(uint32_t address, uint32_t len);

    uint16_t read(const Requester& who, uint32_t address, uint8_t* out, uint32_t len);
    uint16_t write(const Requester& who, uint32_t address, const uint8_t* in, uint32_t len);

    // Where the features' accepted writes are told (feature, value as text);
    // the camera core keeps them as its write journal.
    using Journal = std::function<void(const std::string& feature, const std::string& value)>;
    void setJournal(Journal journal);
    void journal(const std::string& feature, const std::string& value) const;

    // Direct access for the device logic (no hooks, no access check).
    void poke(uint32_t address, const void* data, uint32_t len);
    void pokeU32(uint32_t address, uint32_t value);
    uint32_t peekU32(uint32_t address);
    std::vector<uint8_t> peek(uint32_t address, uint32_t len);

private:
    struct Region {
        uint32_t base = 0, size = 0;
        Access access = ReadWrite;
        std::vector<uint8_t> bytes; // storage regions only
        ReadHook read;
        WriteHook write;
        WriteHook afterWrite;
        ReadSource source;
        WriteTarget target;
    };
    Region* find(uint32_t address, uint32_t len);
    // Rebuilds the lookup below after a region was added.
    void index();

    std::recursive_mutex m_mutex;
    std::map<uint32_t, Region> m_regions;
    // The regions' bases in order beside the regions they start: every
    // command looks one up, and a search through a few adjacent words stays
    // in the cache where a walk down the map's nodes does not.
    std::vector<uint32_t> m_bases;
    std::vector<Region*> m_byBase;
    Journal m_journal; // set before serving starts
};

} // namespace camsim
