#pragma once
// A device's address space for fuzz targets: every byte reads as a pattern
// of its address until something is written there. Lengths far beyond any
// register are refused as a real port would, so a target measures the
// node map, not this stand-in.
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "genapi/Exceptions.h"
#include "genapi/Interfaces.h"

namespace fuzzsupport {

class MemoryPort : public lotqr::genapi::IPort {
public:
    static constexpr int64_t kMaxTransfer = 1 << 20;

    lotqr::genapi::AccessMode GetAccessMode() const override { return lotqr::genapi::AccessMode::RW; }

    void Read(void* buffer, int64_t address, int64_t length) override
    {
        Check(length);
        auto* out = static_cast<uint8_t*>(buffer);
        for (int64_t i = 0; i < length; ++i) {
            const uint64_t at = uint64_t(address) + uint64_t(i);
            const auto it = m_written.find(at);
            out[i] = it != m_written.end() ? it->second : uint8_t(at * 37 + (at >> 8));
        }
    }

    void Write(const void* buffer, int64_t address, int64_t length) override
    {
        Check(length);
        const auto* in = static_cast<const uint8_t*>(buffer);
        for (int64_t i = 0; i < length && m_written.size() < kMaxTransfer; ++i)
            m_written[uint64_t(address) + uint64_t(i)] = in[i];
    }

private:
    static void Check(int64_t length)
    {
        if (length < 0 || length > kMaxTransfer)
            throw lotqr::genapi::InvalidArgumentException("transfer length out of range");
    }

    std::unordered_map<uint64_t, uint8_t> m_written;
};

} // namespace fuzzsupport
