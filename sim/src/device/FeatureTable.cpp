#include "device/FeatureTable.h"

#include <cstdio>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "device/DescriptionWriter.h"
#include "protocol/Bytes.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

FeatureTable::FeatureTable(uint32_t base, uint32_t size) : m_end(base + size), m_next(base) {}

FeatureTable::Feature& FeatureTable::add(const std::string& name, Kind kind, uint32_t size)
{
    size = (size + 3u) & ~3u;
    // A full block is a mistake in the simulator's own tables.
    if (m_next + size > m_end)
        throw std::logic_error("feature block full at " + name);
    Feature f;
    f.name = name;
    f.kind = kind;
    f.address = m_next;
    f.size = size;
    m_next += size;
    m_features.push_back(std::move(f));
    return m_features.back();
}

void FeatureTable::command(const std::string& name, Run run, uint32_t expectedMs)
{
    Feature& f = add(name, Kind::Command, 4);
    f.run = std::move(run);
    f.expectedMs = expectedMs;
}

void FeatureTable::integer(const std::string& name, GetInt get, SetInt set, int64_t min, int64_t max,
                           int64_t increment, const FeatureNodes& nodes)
{
    Feature& f = add(name, Kind::Integer, 4);
    f.getInt = std::move(get);
    f.setInt = std::move(set);
    f.min = min;
    f.max = max;
    f.increment = increment > 0 ? increment : 1;
    f.nodes = nodes;
}

void FeatureTable::boundedInteger(const std::string& name, GetInt get, SetInt set, int64_t min,
                                  const std::string& maxNode, int64_t increment)
{
    // No fixed maximum: the table checks nothing, the setter checks all.
    integer(name, std::move(get), std::move(set), 1, 0, increment);
    Feature& f = m_features.back();
    f.min = min;
    f.max = min - 1;
    f.maxNode = maxNode;
}

void FeatureTable::unsignedInteger(const std::string& name, GetInt get, SetInt set)
{
    integer(name, std::move(get), std::move(set), 0, 0xFFFFFFFFLL);
    m_features.back().isSigned = false;
}

void FeatureTable::boolean(const std::string& name, GetInt get, SetInt set)
{
    Feature& f = add(name, Kind::Boolean, 4);
    f.getInt = std::move(get);
    f.setInt = std::move(set);
    f.min = 0;
    f.max = 1;
}

void FeatureTable::enumeration(const std::string& name, const Entries& entries, GetInt get, SetInt set,
                               const EntryDetails& details)
{
    Feature& f = add(name, Kind::Enumeration, 4);
    f.entries = entries;
    f.entryDetails = details;
    f.getInt = std::move(get);
    f.setInt = std::move(set);
}

void FeatureTable::floating(const std::string& name, GetFloat get, SetFloat set, double min, double max)
{
    Feature& f = add(name, Kind::Float, 4);
    f.floatMin = min;
    f.floatMax = max;
    f.getFloat = std::move(get);
    f.setFloat = std::move(set);
}

void FeatureTable::text(const std::string& name, uint32_t size, GetText get, SetText set, const char* extension)
{
    Feature& f = add(name, Kind::Text, size);
    f.extension = extension;
    f.getText = std::move(get);
    f.setText = std::move(set);
}

void FeatureTable::guard(const std::string& name, Check check)
{
    for (auto& f : m_features)
        if (f.name == name) {
            f.check = std::move(check);
            return;
        }
    throw std::logic_error("no feature to guard: " + name);
}

std::vector<std::string> FeatureTable::names() const
{
    std::vector<std::string> out;
    for (const auto& f : m_features)
        out.push_back(f.name);
    return out;
}

namespace {
const char* accessOf(bool get, bool set) { return get && set ? "RW" : set ? "WO" : "RO"; }
} // namespace

void FeatureTable::describe(DescriptionWriter& x) const
{
    for (const auto& f : m_features) {
        std::string reg = f.name + "Reg";
        const char* access = accessOf(f.getInt || f.getFloat || f.getText, f.setInt || f.setFloat || f.setText);
        switch (f.kind) {
        case Kind::Command:
            x.command(f.name, reg);
            x.intReg(reg, f.address, 4, "WO", "Device", false);
            break;
        case Kind::Integer:
            x.integer(f.name, reg, f.name.c_str(), f.min, f.max, f.increment,
                      {f.nodes.implemented, f.nodes.available, f.nodes.locked}, f.maxNode);
            x.intReg(reg, f.address, 4, access, "Device", false, false, f.isSigned);
            break;
        case Kind::Boolean:
            x.boolean(f.name, reg);
            x.intReg(reg, f.address, 4, access, "Device", false);
            break;
        case Kind::Enumeration:
            x.enumeration(f.name, reg, f.entries, f.entryDetails);
            x.intReg(reg, f.address, 4, access, "Device", false);
            break;
        case Kind::Float:
            if (f.floatMin <= f.floatMax) {
                x.floating(f.name, reg, f.floatMin, f.floatMax);
                x.floatReg(reg, f.address, access);
            } else {
                x.floatReg(f.name, f.address, access);
            }
            break;
        case Kind::Text:
            x.stringReg(f.name, f.address, f.size, access, f.extension);
            break;
        }
    }
}

void FeatureTable::describeAs(const std::string& category, DescriptionWriter& x) const
{
    x.category(category, names());
    describe(x);
}

uint16_t FeatureTable::read(const Feature& f, uint8_t* out, uint32_t offset, uint32_t len) const
{
    if (f.check && f.kind != Kind::Command)
        if (uint16_t status = f.check())
            return status;
    std::vector<uint8_t> value(f.size, 0);
    switch (f.kind) {
    case Kind::Command:
        return gvcp::WriteProtect;
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Enumeration:
        if (!f.getInt)
            return gvcp::AccessDenied;
        wire::putU32(value.data(), uint32_t(int32_t(f.getInt())));
        break;
    case Kind::Float: {
        if (!f.getFloat)
            return gvcp::AccessDenied;
        float v = float(f.getFloat());
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        wire::putU32(value.data(), bits);
        break;
    }
    case Kind::Text: {
        if (!f.getText)
            return gvcp::AccessDenied;
        std::string t = f.getText();
        std::memcpy(value.data(), t.data(), std::min<size_t>(t.size(), f.size - 1));
        break;
    }
    }
    std::memcpy(out, value.data() + offset, len);
    return gvcp::Success;
}

uint16_t FeatureTable::write(const Feature& f, const Requester& who, const uint8_t* in, uint32_t offset,
                             uint32_t len) const
{
    if (f.check)
        if (uint16_t status = f.check())
            return status;
    if (f.kind == Kind::Text) {
        // Texts come whole from their start; the rest of the field is padding.
        if (!f.setText)
            return gvcp::WriteProtect;
        if (offset != 0)
            return gvcp::InvalidParameter;
        return f.setText(who, wire::fixedText(in, len));
    }
    if (offset != 0 || len != 4)
        return gvcp::InvalidParameter;
    uint32_t raw = wire::getU32(in);
    switch (f.kind) {
    case Kind::Command:
        return raw ? f.run(who) : uint16_t(gvcp::Success);
    case Kind::Float: {
        if (!f.setFloat)
            return gvcp::WriteProtect;
        float v;
        std::memcpy(&v, &raw, sizeof v);
        return f.setFloat(who, v);
    }
    case Kind::Enumeration: {
        if (!f.setInt)
            return gvcp::WriteProtect;
        bool known = std::any_of(f.entries.begin(), f.entries.end(),
                                 [&](const auto& e) { return e.second == int64_t(raw); });
        return known ? f.setInt(who, int64_t(raw)) : uint16_t(gvcp::InvalidParameter);
    }
    default: {
        if (!f.setInt)
            return gvcp::WriteProtect;
        const int64_t v = f.isSigned ? int64_t(int32_t(raw)) : int64_t(raw);
        if (f.min <= f.max && (v < f.min || v > f.max || (v - f.min) % f.increment != 0))
            return gvcp::InvalidParameter;
        return f.setInt(who, v);
    }
    }
}

std::string FeatureTable::journalText(const Feature& f, const uint8_t* in, uint32_t len)
{
    if (f.kind == Kind::Text)
        return wire::fixedText(in, len);
    if (len != 4)
        return std::string();
    const uint32_t raw = wire::getU32(in);
    if (f.kind == Kind::Float) {
        float v;
        std::memcpy(&v, &raw, sizeof v);
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(v));
        return text;
    }
    return std::to_string(int32_t(raw));
}

void FeatureTable::map(DeviceMemory& memory)
{
    for (const auto& f : m_features) {
        const Feature* feature = &f;
        memory.addHooked(
            f.address, f.size,
            [this, feature](const Requester&, uint32_t o, uint8_t* out, uint32_t l) { return read(*feature, out, o, l); },
            [this, feature, &memory](const Requester& who, uint32_t o, const uint8_t* in, uint32_t l) {
                const uint16_t status = write(*feature, who, in, o, l);
                if (status == gvcp::Success)
                    memory.journal(feature->name, journalText(*feature, in, l));
                return status;
            });
    }
}

uint32_t FeatureTable::expectedWriteTime(uint32_t address) const
{
    for (const auto& f : m_features)
        if (address >= f.address && address < f.address + f.size)
            return f.expectedMs;
    return 0;
}

} // namespace camsim
