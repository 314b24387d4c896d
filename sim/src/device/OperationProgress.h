#pragma once
// The camera's report on the one long operation it runs at a time: what it
// is ("LoPushType"), whether it failed ("LoPushState"), how far it is
// ("LoPushRate", 100 = done) and its error code ("LoProjErrorCode", 0xA0000000
// plus the status, as the host's error texts know it). The scheme function
// owns it; other functions with long operations reach it through
// SchemeFunction::progress(). Thread-safe.
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace camsim {

class OperationProgress {
public:
    // The operation kinds, as the host numbers its progress dialogs.
    enum Type : int {
        None = 0,
        Switch = 1,
        Save = 2,
        SaveAs = 3,
        Create = 4,
        Import = 5,
        SetTime = 6,
        Copy = 7,
        Rename = 8,
        Recover = 9,
        ExportLog = 10,
        QuickSetting = 12,
    };
    static const std::vector<std::pair<std::string, int64_t>>& typeEntries();
    static const std::vector<std::pair<std::string, int64_t>>& stateEntries();
    static constexpr uint32_t kDeviceCodeBase = 0xA0000000;

    // Starts an operation at 0; false while another one runs.
    bool begin(Type type);
    void advance(int rate);
    // Ends the running operation: at 100 on success, in the failed state with
    // the status's code otherwise.
    void finish(uint16_t status);
    // Ends the running operation in the failed state with a whole device code.
    void fail(uint32_t code);
    bool busy() const;

    int type() const;
    int state() const;
    int rate() const;
    uint32_t errorCode() const;

private:
    mutable std::mutex m_mutex;
    bool m_busy = false;
    int m_type = None;
    int m_state = 0;
    int m_rate = 100;
    uint32_t m_errorCode = 0;
};

} // namespace camsim
