#pragma once
// One script module's Lua state, sandboxed, inside the script runner: the
// base library without "dofile" and "loadfile" ("load" takes text chunks
// only, "setmetatable" refuses finalizers, "print" goes to a sink), and the
// string, math and table libraries; no io, os, package, require, debug or
// coroutine. Each run sets the input variables as globals, runs the code
// with the state's memory capped, and reads the output variables back in
// their declared types. Every failure (syntax, runtime, memory, a wrong
// output type, an output text over its bound) is a message, never a crash.
// Time is not its business: the camera ends the runner at its bound.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptMessages.h"

struct lua_State;

namespace camsim::script {

class LuaSandbox {
public:
    static constexpr size_t kMemoryLimit = 8u << 20;

    // Takes each line a script prints (its values joined by tabs): its
    // first kPrintedBytes bytes and its whole size.
    using PrintSink = std::function<void(std::string_view start, size_t size)>;

    explicit LuaSandbox(PrintSink print);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // Compiles `code` (text only) into a fresh state.
    Outcome load(const std::string& code);
    // Sets `inputs`, runs the code, gives the values of `outputs` (names and
    // declared types given). After a failure other than an output's type or
    // size the state is gone: load() again.
    Outcome run(const std::vector<ScriptVariable>& inputs, std::vector<ScriptVariable> outputs);
    bool loaded() const { return m_state != nullptr && m_chunk != 0; }

    // What the state may use, and has used; its allocator keeps them.
    struct Memory {
        size_t used = 0;
        size_t limit = kMemoryLimit;
    };

private:
    static void* allocate(void* ud, void* ptr, size_t oldSize, size_t newSize);
    static int print(lua_State* L);
    void close();
    Outcome failed(const std::string& message);

    PrintSink m_print;
    Memory m_memory;
    lua_State* m_state = nullptr;
    int m_chunk = 0; // the compiled code in the registry
};

} // namespace camsim::script
