#pragma once
// The schemes the camera keeps: one file per scheme in <state>/schemes/, named
// by the store ("scheme-<n>.json"), never by the scheme's own name, and the
// name of the scheme that runs. A scheme file is also what "Solution" moves
// between camera and host: exported and imported byte for byte. Thread-safe.
// Failures are GVCP statuses (gvcp::Scheme*).
#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace camsim {

// Automatic switching to a scheme: by a communication string (mode 1, the
// camera answers the return string) or by a digital input line (mode 2).
struct SchemeSwitching {
    int64_t mode = 0;
    std::string string;
    std::string returnString;
    std::string line;
};

struct StoredScheme {
    std::string name;
    std::string created; // "yyyy-MM-dd hh:mm:ss"
    SchemeSwitching switching;
    Json::Value body;    // CurrentScheme::toJson
};

class SchemeStore {
public:
    // The name a new scheme runs under until its first save gives it one;
    // no stored scheme takes it (refused as a name in use).
    static constexpr const char* kUnsavedName = "Untitled";

    SchemeStore(std::string folder, uint32_t capacity);

    // A name the camera takes: 1 to 58 bytes of UTF-8 without control characters.
    static bool validName(const std::string& name);

    std::vector<StoredScheme> list() const;
    bool contains(const std::string& name) const;
    bool full() const;
    // Whether a scheme may take the name: a valid name, not in use, and room
    // for one more when `adds`.
    uint16_t admits(const std::string& name, bool adds) const;
    std::optional<StoredScheme> find(const std::string& name) const;
    // The scheme file as stored; nothing for an unknown name.
    std::optional<std::vector<uint8_t>> file(const std::string& name) const;

    // A new scheme (name in use, store full refused).
    uint16_t add(const StoredScheme& scheme);
    // The modules of an existing scheme.
    uint16_t replaceBody(const std::string& name, const Json::Value& body);
    uint16_t setSwitching(const std::string& name, const SchemeSwitching& switching);
    uint16_t copy(const std::string& source, const std::string& target, const std::string& created);
    uint16_t rename(const std::string& source, const std::string& target);
    uint16_t remove(const std::string& name);
    // A scheme file from the host, kept byte for byte; `name` gets its name.
    uint16_t import(const std::vector<uint8_t>& bytes, std::string* name);

    // The scheme that runs; kept across restarts.
    std::string currentName() const;
    void setCurrentName(const std::string& name);

    // Parses a scheme file (false when it is not one).
    static bool parse(const std::vector<uint8_t>& bytes, StoredScheme* out);
    static std::vector<uint8_t> serialise(const StoredScheme& scheme);

private:
    uint16_t checkName(const std::string& name, bool adds) const; // with the lock held
    std::string freshPath();
    bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) const;
    void load();
    void writeCurrent(const std::string& name); // with the lock held

    std::string m_folder;
    uint32_t m_capacity;
    mutable std::mutex m_mutex;
    // Scheme name -> its file and contents, ordered by the file number.
    struct Entry {
        int number = 0;
        std::string path;
        StoredScheme scheme;
    };
    std::map<std::string, Entry> m_entries;
    int m_nextNumber = 1;
    std::string m_current;
};

} // namespace camsim
