#include "device/LuaSandbox.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace camsim {

namespace {

// The hook counts instructions in steps of this many.
constexpr int kHookStep = 1000;
constexpr const char* kChunkName = "=script";

// What the hook and the wrappers read: the state's extra space points here.
LuaSandbox::Limits& limitsOf(lua_State* L) { return **static_cast<LuaSandbox::Limits**>(lua_getextraspace(L)); }

int raiseBudget(lua_State* L)
{
    return luaL_error(L, "the script ran past its budget of %d instructions", int(limitsOf(L).instructionLimit));
}

void countHook(lua_State* L, lua_Debug*)
{
    LuaSandbox::Limits& limits = limitsOf(L);
    limits.instructionsSpent += kHookStep;
    if (limits.overBudget())
        raiseBudget(L);
}

// pcall and xpcall as the base library has them (upvalue 1), except that an
// overrun budget cannot be caught: the script would run on for ever.
int budgetedCall(lua_State* L)
{
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    if (limitsOf(L).overBudget())
        return raiseBudget(L);
    return lua_gettop(L);
}

// load (upvalue 1) of text chunks only.
int textLoad(lua_State* L)
{
    const int arguments = std::max(lua_gettop(L), 3);
    lua_settop(L, arguments);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// setmetatable (upvalue 1) without finalizers: they run with the hook off.
int safeSetMetatable(lua_State* L)
{
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL)
            return luaL_error(L, "finalizers (__gc) are not allowed in a script");
        lua_pop(L, 1);
    }
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

void wrapGlobal(lua_State* L, const char* name, lua_CFunction wrapper)
{
    lua_getglobal(L, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setglobal(L, name);
}

struct LoadJob {
    const std::string* code;
    int status = LUA_OK;
    int chunk = 0;
};

// Opens the allowed libraries and compiles the code; in protected mode, as
// any of it may run out of memory.
int prepareProtected(lua_State* L)
{
    auto* job = static_cast<LoadJob*>(lua_touserdata(L, 1));
    luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_pop(L, 4);
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    wrapGlobal(L, "load", textLoad);
    wrapGlobal(L, "pcall", budgetedCall);
    wrapGlobal(L, "xpcall", budgetedCall);
    wrapGlobal(L, "setmetatable", safeSetMetatable);
    job->status = luaL_loadbufferx(L, job->code->data(), job->code->size(), kChunkName, "t");
    if (job->status != LUA_OK)
        return lua_error(L);
    job->chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

// An output that is not of its declared type: which one, and what it held.
struct Mismatch {
    int index = -1;
    int luaType = LUA_TNIL;
    bool fraction = false; // a number with a fraction for an "int", not finite for a "float"
};

struct RunJob {
    const std::vector<ScriptVariable>* inputs;
    std::vector<ScriptVariable>* outputs;
    int chunk = 0;
    Mismatch mismatch;
};

// Sets the inputs, runs the code, takes the outputs. No C++ object with a
// destructor lives in this frame while a Lua call may raise an error.
int runProtected(lua_State* L)
{
    auto* job = static_cast<RunJob*>(lua_touserdata(L, 1));
    for (const ScriptVariable& input : *job->inputs) {
        const ScriptValue& v = input.value;
        if (v.absent)
            lua_pushnil(L);
        else if (v.type == "int")
            lua_pushinteger(L, lua_Integer(v.integer));
        else if (v.type == "float")
            lua_pushnumber(L, v.number);
        else
            lua_pushlstring(L, v.text.data(), v.text.size());
        lua_setglobal(L, input.name.c_str());
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, job->chunk);
    lua_call(L, 0, 0);
    for (size_t i = 0; i < job->outputs->size(); ++i) {
        ScriptValue& out = (*job->outputs)[i].value;
        const int type = lua_getglobal(L, (*job->outputs)[i].name.c_str());
        bool fits = false;
        if (out.type == "int" && type == LUA_TNUMBER) {
            int exact = 0;
            const lua_Integer value = lua_tointegerx(L, -1, &exact);
            fits = exact != 0;
            out.integer = value;
            job->mismatch.fraction = !fits;
        } else if (out.type == "float" && type == LUA_TNUMBER) {
            out.number = lua_tonumber(L, -1);
            fits = std::isfinite(out.number);
            job->mismatch.fraction = !fits;
        } else if (out.type == "string" && (type == LUA_TSTRING || type == LUA_TNUMBER)) {
            size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length); // a number becomes its text
            out.text.assign(text, length);
            fits = true;
        }
        lua_pop(L, 1);
        if (!fits) {
            job->mismatch.index = int(i);
            job->mismatch.luaType = type;
            return 0;
        }
    }
    return 0;
}

// The message on top of the stack, without running any of its metamethods.
std::string messageOf(lua_State* L)
{
    std::string message;
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        message.assign(text, length);
    } else if (type == LUA_TNUMBER) {
        char text[64];
        std::snprintf(text, sizeof text, "%.14g", double(lua_tonumber(L, -1)));
        message = text;
    } else {
        message = std::string("(error object is a ") + lua_typename(L, type) + " value)";
    }
    lua_pop(L, 1);
    return message;
}

// At most `limit` bytes, not ending inside a UTF-8 sequence.
std::string shortened(std::string text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "...";
}

} // namespace

std::string ScriptValue::shown() const
{
    if (absent)
        return std::string();
    char out[64];
    if (type == "int") {
        std::snprintf(out, sizeof out, "%lld", static_cast<long long>(integer));
        return out;
    }
    if (type == "float") {
        if (!std::isfinite(number))
            return number != number ? "nan" : number > 0 ? "inf" : "-inf";
        std::snprintf(out, sizeof out, "%.3f", number);
        return out;
    }
    return text;
}

LuaSandbox::LuaSandbox() = default;

LuaSandbox::~LuaSandbox() { close(); }

void* LuaSandbox::allocate(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* limits = static_cast<Limits*>(ud);
    const size_t old = ptr ? oldSize : 0; // without a block, oldSize names a type
    if (newSize == 0) {
        std::free(ptr);
        limits->memoryUsed -= old;
        return nullptr;
    }
    if (newSize > old &&
        newSize - old > limits->memoryLimit - std::min(limits->memoryUsed, limits->memoryLimit))
        return nullptr;
    void* block = std::realloc(ptr, newSize);
    if (!block)
        return nullptr;
    limits->memoryUsed = limits->memoryUsed - old + newSize;
    return block;
}

void LuaSandbox::close()
{
    if (m_state)
        lua_close(m_state);
    m_state = nullptr;
    m_chunk = 0;
    m_limits.memoryUsed = 0;
}

bool LuaSandbox::load(const std::string& code, std::string* message)
{
    close();
    m_state = lua_newstate(&LuaSandbox::allocate, &m_limits);
    if (!m_state) {
        *message = "not enough memory for the script";
        return false;
    }
    static_assert(LUA_EXTRASPACE >= sizeof(Limits*), "the limits' address fits the state's extra space");
    *static_cast<Limits**>(lua_getextraspace(m_state)) = &m_limits;
    // Compiling and opening the libraries spend from the first run's budget.
    m_limits.instructionsSpent = 0;
    lua_sethook(m_state, countHook, LUA_MASKCOUNT, kHookStep);
    LoadJob job{&code};
    lua_pushcfunction(m_state, prepareProtected);
    lua_pushlightuserdata(m_state, &job);
    if (lua_pcall(m_state, 1, 0, 0) != LUA_OK) {
        *message = shortened(messageOf(m_state), kMessageLimit);
        close();
        return false;
    }
    m_chunk = job.chunk;
    return true;
}

bool LuaSandbox::run(const std::vector<ScriptVariable>& inputs, std::vector<ScriptVariable>& outputs,
                     std::string* message)
{
    if (!loaded()) {
        *message = "the script is not loaded";
        return false;
    }
    m_limits.instructionsSpent = 0;
    RunJob job{&inputs, &outputs, m_chunk, {}};
    lua_pushcfunction(m_state, runProtected);
    lua_pushlightuserdata(m_state, &job);
    if (lua_pcall(m_state, 1, 0, 0) != LUA_OK) {
        *message = shortened(messageOf(m_state), kMessageLimit);
        close(); // half run: the next run starts afresh
        return false;
    }
    if (job.mismatch.index >= 0) {
        const ScriptVariable& wrong = outputs[size_t(job.mismatch.index)];
        if (job.mismatch.luaType == LUA_TNIL)
            *message = "the output " + wrong.name + " was not set";
        else if (job.mismatch.fraction)
            *message = "the output " + wrong.name +
                       (wrong.value.type == "int" ? " is an int and got a number with a fraction"
                                                  : " is a float and got no finite number");
        else
            *message = "the output " + wrong.name + " is " +
                       (wrong.value.type.empty()  ? std::string("of no type")
                        : wrong.value.type == "int" ? std::string("an int")
                                                   : "a " + wrong.value.type) +
                       " and got a " + lua_typename(m_state, job.mismatch.luaType);
        return false;
    }
    return true;
}

} // namespace camsim
