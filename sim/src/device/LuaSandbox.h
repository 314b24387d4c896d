#pragma once
// One script module's Lua state, sandboxed: the base library without
// "dofile" and "loadfile" ("load" takes text chunks only, "setmetatable"
// refuses finalizers, which would run outside the budget), and the string,
// math and table libraries; no io, os, package, require, debug or coroutine.
// Each run sets the input variables as globals, runs the code under an
// instruction budget with the state's memory capped, and reads the output
// variables back in their declared types. Every failure (syntax, runtime,
// budget, memory, a wrong output type) is a message, never a crash or a hang;
// the one known gap is a string pattern that backtracks for long, which one
// Lua instruction runs whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct lua_State;

namespace camsim {

// A variable's value in its declared type ("int", "float", "string").
struct ScriptValue {
    std::string type;
    int64_t integer = 0;
    double number = 0;
    std::string text;
    bool absent = false; // an input whose source had no value this run: nil
    // As the result texts show it.
    std::string shown() const;
};

struct ScriptVariable {
    std::string name;
    ScriptValue value;
};

class LuaSandbox {
public:
    static constexpr size_t kMemoryLimit = 8u << 20;
    static constexpr uint64_t kInstructionBudget = 20'000'000;
    static constexpr size_t kMessageLimit = 240; // bytes of a message kept

    LuaSandbox();
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // Compiles `code` (text only) into a fresh state; false with the message.
    bool load(const std::string& code, std::string* message);
    // Sets `inputs`, runs the code, fills `outputs` (names and declared types
    // given, values taken); false with the message. After a failure the
    // state is unusable: load() again.
    bool run(const std::vector<ScriptVariable>& inputs, std::vector<ScriptVariable>& outputs, std::string* message);
    bool loaded() const { return m_state != nullptr && m_chunk != 0; }

    // What the state may use, and has used; its allocator and its
    // instruction hook keep them.
    struct Limits {
        size_t memoryUsed = 0;
        size_t memoryLimit = kMemoryLimit;
        uint64_t instructionsSpent = 0;
        uint64_t instructionLimit = kInstructionBudget;
        bool overBudget() const { return instructionsSpent > instructionLimit; }
    };

private:
    static void* allocate(void* ud, void* ptr, size_t oldSize, size_t newSize);
    void close();

    Limits m_limits;
    lua_State* m_state = nullptr;
    int m_chunk = 0; // the compiled code in the registry
};

} // namespace camsim
