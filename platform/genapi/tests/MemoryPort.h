#pragma once
// A device memory for node map tests: a flat byte array behind IPort, with
// counters for the transfers and a switch that makes transfers fail.
#include "genapi/Interfaces.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lotqr::genapi::test {

class MemoryPort : public IPort {
public:
    explicit MemoryPort(size_t size = 0x10000) : memory(size, 0) {}

    AccessMode GetAccessMode() const override { return AccessMode::RW; }

    void Read(void* buffer, int64_t address, int64_t length) override
    {
        ++reads;
        Check(address, length);
        std::memcpy(buffer, memory.data() + address, static_cast<size_t>(length));
    }

    void Write(const void* buffer, int64_t address, int64_t length) override
    {
        ++writes;
        Check(address, length);
        std::memcpy(memory.data() + address, buffer, static_cast<size_t>(length));
    }

    void Put(int64_t address, std::vector<uint8_t> bytes)
    {
        std::memcpy(memory.data() + address, bytes.data(), bytes.size());
    }
    std::vector<uint8_t> Bytes(int64_t address, size_t length) const
    {
        return {memory.begin() + address, memory.begin() + address + static_cast<int64_t>(length)};
    }
    void PutU32BigEndian(int64_t address, uint32_t value)
    {
        Put(address, {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
    }
    uint32_t U32BigEndian(int64_t address) const
    {
        const auto b = Bytes(address, 4);
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    }

    std::vector<uint8_t> memory;
    int reads = 0;
    int writes = 0;
    // When set, every transfer throws this code, as the SDK's ports do.
    std::optional<int> failWith;

private:
    void Check(int64_t address, int64_t length) const
    {
        if (failWith)
            throw *failWith;
        if (address < 0 || length < 0 || static_cast<size_t>(address + length) > memory.size())
            throw std::out_of_range("MemoryPort: transfer outside memory");
    }
};

} // namespace lotqr::genapi::test
