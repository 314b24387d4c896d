#pragma once
// The features of one device function and the registers behind them. Each
// feature takes the next address of the function's register block; its node
// goes into the description and its register calls back into the function.
// Integers are signed 32-bit, floats IEEE single, both big-endian.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "device/DescriptionWriter.h"
#include "device/DeviceMemory.h"

namespace camsim {

// Names of the nodes that say whether a feature is implemented, available
// and locked (empty: always implemented and available, never locked).
struct FeatureNodes {
    std::string implemented;
    std::string available;
    std::string locked;
};

class FeatureTable {
public:
    // Each callback answers with a GVCP status; a feature without a setter is
    // read-only, one without a getter write-only.
    using Run = std::function<uint16_t(const Requester&)>;
    using GetInt = std::function<int64_t()>;
    using SetInt = std::function<uint16_t(const Requester&, int64_t)>;
    using GetFloat = std::function<double()>;
    using SetFloat = std::function<uint16_t(const Requester&, double)>;
    using GetText = std::function<std::string()>;
    using SetText = std::function<uint16_t(const Requester&, const std::string&)>;
    using Entries = std::vector<std::pair<std::string, int64_t>>;
    // Answers whether the feature can be used now (0) or why not.
    using Check = std::function<uint16_t()>;

    // `base` and `size` give the block; features past its end are refused.
    FeatureTable(uint32_t base, uint32_t size);

    // `expectedMs`: how long the command takes; longer than the pending
    // timeout makes the server send a pending acknowledge first.
    void command(const std::string& name, Run run, uint32_t expectedMs = 0);
    // Valid values are min plus whole steps of `increment`.
    void integer(const std::string& name, GetInt get, SetInt set, int64_t min, int64_t max, int64_t increment = 1,
                 const FeatureNodes& nodes = {});
    // An integer whose largest value is another integer feature's value (its
    // "pMax"); the setter checks that limit itself.
    void boundedInteger(const std::string& name, GetInt get, SetInt set, int64_t min, const std::string& maxNode,
                        int64_t increment);
    // An unsigned 32-bit integer (an IPv4 address, say), 0 to 0xFFFFFFFF.
    void unsignedInteger(const std::string& name, GetInt get, SetInt set);
    void boolean(const std::string& name, GetInt get, SetInt set);
    // Entries by name: a display name, the node that says whether it can be chosen.
    using EntryDetails = std::map<std::string, DescriptionWriter::EntryDetails>;
    void enumeration(const std::string& name, const Entries& entries, GetInt get, SetInt set,
                     const EntryDetails& details = {});
    // With min <= max the description states the limits.
    void floating(const std::string& name, GetFloat get, SetFloat set, double min = 1, double max = 0);
    // A zero-terminated text of at most size - 1 bytes (size a multiple of 4).
    // `extension`: the node's "Extension" content, e.g. asking the host to
    // send a secret as its MD5 text.
    void text(const std::string& name, uint32_t size, GetText get, SetText set, const char* extension = nullptr);

    // Reads and writes of the named feature first ask `check`.
    void guard(const std::string& name, Check check);

    std::vector<std::string> names() const;
    // The nodes of every feature (not the category).
    void describe(DescriptionWriter& x) const;
    // The category listing every feature, then their nodes: a function's
    // whole description when the table holds all its features.
    void describeAs(const std::string& category, DescriptionWriter& x) const;
    void map(DeviceMemory& memory);
    uint32_t expectedWriteTime(uint32_t address) const;

private:
    enum class Kind { Command, Integer, Boolean, Enumeration, Float, Text };
    struct Feature;
    // A written value as the journal shows it.
    static std::string journalText(const Feature& f, const uint8_t* in, uint32_t len);
    struct Feature {
        std::string name;
        Kind kind = Kind::Integer;
        uint32_t address = 0;
        uint32_t size = 4;
        int64_t min = 0, max = 0, increment = 1;
        std::string maxNode;
        bool isSigned = true;
        double floatMin = 1, floatMax = 0;
        FeatureNodes nodes;
        Entries entries;
        EntryDetails entryDetails;
        uint32_t expectedMs = 0;
        const char* extension = nullptr;
        Run run;
        GetInt getInt;
        SetInt setInt;
        GetFloat getFloat;
        SetFloat setFloat;
        GetText getText;
        SetText setText;
        Check check;
    };
    Feature& add(const std::string& name, Kind kind, uint32_t size);
    uint16_t read(const Feature& f, uint8_t* out, uint32_t offset, uint32_t len) const;
    uint16_t write(const Feature& f, const Requester& who, const uint8_t* in, uint32_t offset, uint32_t len) const;

    uint32_t m_end;
    uint32_t m_next;
    std::vector<Feature> m_features;
};

} // namespace camsim
