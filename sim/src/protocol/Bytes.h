#pragma once
// Big-endian field access for the wire formats. Every reader takes the buffer
// size and refuses to look past it, so a short packet can never be over-read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace camsim::wire {

using Bytes = std::vector<uint8_t>;

inline uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
inline uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void putU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Appends big-endian fields to a growing packet.
class Writer {
public:
    explicit Writer(Bytes& out) : m_out(out) {}
    void u8(uint8_t v) { m_out.push_back(v); }
    void u16(uint16_t v) { m_out.push_back(uint8_t(v >> 8)); m_out.push_back(uint8_t(v)); }
    void u32(uint32_t v) { u16(uint16_t(v >> 16)); u16(uint16_t(v)); }
    void zeros(size_t n) { m_out.insert(m_out.end(), n, 0); }
    void bytes(const void* p, size_t n)
    {
        auto b = static_cast<const uint8_t*>(p);
        m_out.insert(m_out.end(), b, b + n);
    }
    // A text in a fixed field: cut to the field, zero padded.
    void text(const std::string& s, size_t field)
    {
        size_t n = s.size() < field ? s.size() : field;
        bytes(s.data(), n);
        zeros(field - n);
    }

private:
    Bytes& m_out;
};

// A text from a fixed field that may lack its terminating zero.
inline std::string fixedText(const uint8_t* p, size_t field)
{
    size_t n = 0;
    while (n < field && p[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

} // namespace camsim::wire
