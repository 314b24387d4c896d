#pragma once
// Writers for the GenICam node kinds the camera's description uses. The
// device functions (device/DeviceFunction.h) describe their features with it.
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace camsim {

inline std::string hexAddress(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// Small writers for the node kinds the description uses.
class DescriptionWriter {
public:
    std::ostringstream out;

    void category(const std::string& name, const std::vector<std::string>& features)
    {
        out << "  <Category Name=\"" << name << "\" NameSpace=\"Custom\">\n";
        for (const auto& f : features)
            out << "    <pFeature>" << f << "</pFeature>\n";
        out << "  </Category>\n";
    }
    void intReg(const std::string& name, uint32_t address, uint32_t length, const char* access,
                const char* port = "Device", bool cache = true, bool little = false, bool isSigned = false)
    {
        out << "  <IntReg Name=\"" << name << "\">\n"
            << "    <Address>" << hexAddress(address) << "</Address>\n"
            << "    <Length>" << length << "</Length>\n"
            << "    <AccessMode>" << access << "</AccessMode>\n"
            << "    <pPort>" << port << "</pPort>\n"
            << "    <Cachable>" << (cache ? "WriteThrough" : "NoCache") << "</Cachable>\n"
            << "    <Sign>" << (isSigned ? "Signed" : "Unsigned") << "</Sign>\n"
            << "    <Endianess>" << (little ? "LittleEndian" : "BigEndian") << "</Endianess>\n"
            << "  </IntReg>\n";
    }
    // Names of the nodes that make a feature implemented, available, locked.
    struct Conditions {
        std::string implemented, available, locked;
    };
    // Without limits (min > max) the node takes its register's range.
    // With `maxNode` the largest value is that node's value.
    void integer(const std::string& name, const std::string& reg, const char* tip, int64_t min = -1, int64_t max = -1,
                 int64_t inc = 1, const Conditions& when = {}, const std::string& maxNode = {})
    {
        out << "  <Integer Name=\"" << name << "\" NameSpace=\"Custom\">\n"
            << "    <ToolTip>" << tip << "</ToolTip>\n";
        conditions(when);
        out << "    <pValue>" << reg << "</pValue>\n";
        if (!maxNode.empty()) {
            out << "    <Min>" << min << "</Min>\n"
                << "    <pMax>" << maxNode << "</pMax>\n";
        } else if (min <= max && (min >= 0 || max >= 0 || min < -1)) {
            out << "    <Min>" << min << "</Min>\n"
                << "    <Max>" << max << "</Max>\n";
        } else {
            if (min >= 0)
                out << "    <Min>" << min << "</Min>\n";
            if (max >= 0)
                out << "    <Max>" << max << "</Max>\n";
        }
        if (inc > 1)
            out << "    <Inc>" << inc << "</Inc>\n";
        out << "  </Integer>\n";
    }
    void floating(const std::string& name, const std::string& reg, double min, double max)
    {
        out << "  <Float Name=\"" << name << "\" NameSpace=\"Custom\">\n"
            << "    <pValue>" << reg << "</pValue>\n"
            << "    <Min>" << min << "</Min>\n"
            << "    <Max>" << max << "</Max>\n"
            << "  </Float>\n";
    }
    void stringReg(const std::string& name, uint32_t address, uint32_t length, const char* access,
                   const char* extension = nullptr)
    {
        out << "  <StringReg Name=\"" << name << "\" NameSpace=\"Custom\">\n";
        if (extension)
            out << "    <Extension>" << extension << "</Extension>\n";
        out << "    <Address>" << hexAddress(address) << "</Address>\n"
            << "    <Length>" << length << "</Length>\n"
            << "    <AccessMode>" << access << "</AccessMode>\n"
            << "    <pPort>Device</pPort>\n"
            << "    <Cachable>NoCache</Cachable>\n"
            << "  </StringReg>\n";
    }
    void registerNode(const std::string& name, uint32_t address, uint32_t length, const char* access,
                      const char* port)
    {
        out << "  <Register Name=\"" << name << "\" NameSpace=\"Custom\">\n"
            << "    <Address>" << hexAddress(address) << "</Address>\n"
            << "    <Length>" << length << "</Length>\n"
            << "    <AccessMode>" << access << "</AccessMode>\n"
            << "    <pPort>" << port << "</pPort>\n"
            << "    <Cachable>NoCache</Cachable>\n"
            << "  </Register>\n";
    }
    void command(const std::string& name, const std::string& reg)
    {
        out << "  <Command Name=\"" << name << "\" NameSpace=\"Custom\">\n"
            << "    <pValue>" << reg << "</pValue>\n"
            << "    <CommandValue>1</CommandValue>\n"
            << "  </Command>\n";
    }
    // What an entry says beyond its name and value (empty: nothing).
    struct EntryDetails {
        std::string displayName;
        std::string availableNode;
    };
    void enumeration(const std::string& name, const std::string& reg,
                     const std::vector<std::pair<std::string, int64_t>>& entries,
                     const std::map<std::string, EntryDetails>& details = {})
    {
        out << "  <Enumeration Name=\"" << name << "\" NameSpace=\"Custom\">\n";
        for (const auto& e : entries) {
            out << "    <EnumEntry Name=\"" << e.first << "\">\n";
            auto d = details.find(e.first);
            if (d != details.end() && !d->second.displayName.empty())
                out << "      <DisplayName>" << d->second.displayName << "</DisplayName>\n";
            if (d != details.end() && !d->second.availableNode.empty())
                out << "      <pIsAvailable>" << d->second.availableNode << "</pIsAvailable>\n";
            out << "      <Value>" << e.second << "</Value>\n"
                << "    </EnumEntry>\n";
        }
        out << "    <pValue>" << reg << "</pValue>\n"
            << "  </Enumeration>\n";
    }
    void boolean(const std::string& name, const std::string& reg)
    {
        out << "  <Boolean Name=\"" << name << "\" NameSpace=\"Custom\">\n"
            << "    <pValue>" << reg << "</pValue>\n"
            << "    <OnValue>1</OnValue>\n"
            << "    <OffValue>0</OffValue>\n"
            << "  </Boolean>\n";
    }
    void floatReg(const std::string& name, uint32_t address, const char* access)
    {
        out << "  <FloatReg Name=\"" << name << "\" NameSpace=\"Custom\">\n"
            << "    <Address>" << hexAddress(address) << "</Address>\n"
            << "    <Length>4</Length>\n"
            << "    <AccessMode>" << access << "</AccessMode>\n"
            << "    <pPort>Device</pPort>\n"
            << "    <Cachable>NoCache</Cachable>\n"
            << "    <Endianess>BigEndian</Endianess>\n"
            << "  </FloatReg>\n";
    }
    void conditions(const Conditions& when)
    {
        if (!when.implemented.empty())
            out << "    <pIsImplemented>" << when.implemented << "</pIsImplemented>\n";
        if (!when.available.empty())
            out << "    <pIsAvailable>" << when.available << "</pIsAvailable>\n";
        if (!when.locked.empty())
            out << "    <pIsLocked>" << when.locked << "</pIsLocked>\n";
    }
    void chunkPort(const std::string& name, uint32_t chunkId)
    {
        out << "  <Port Name=\"" << name << "\" NameSpace=\"Custom\">\n"
            << "    <ChunkID>" << chunkId << "</ChunkID>\n"
            << "  </Port>\n";
    }
};

} // namespace camsim
