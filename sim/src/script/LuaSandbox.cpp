#include "script/LuaSandbox.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace camsim::script {

namespace {

constexpr const char* kChunkName = "=script";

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

// setmetatable (upvalue 1) without finalizers: they would run when the
// state closes, after the run's result is taken.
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
    void* sandbox;
    lua_CFunction print;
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
    wrapGlobal(L, "setmetatable", safeSetMetatable);
    lua_pushlightuserdata(L, job->sandbox);
    lua_pushcclosure(L, job->print, 1);
    lua_setglobal(L, "print");
    job->status = luaL_loadbufferx(L, job->code->data(), job->code->size(), kChunkName, "t");
    if (job->status != LUA_OK)
        return lua_error(L);
    job->chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

// An output that cannot be given: which one, and what it held.
struct Mismatch {
    int index = -1;
    int luaType = LUA_TNIL;
    bool fraction = false; // a number with a fraction for an "int", not finite for a "float"
    size_t textSize = 0;   // a text over its bound: its size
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
            fits = length <= kTextLimit;
            if (fits)
                out.text.assign(text, length);
            else
                job->mismatch.textSize = length;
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

// What an output's declared type reads as in a message.
std::string typeWords(const std::string& type)
{
    if (type.empty())
        return "of no type";
    return (type == "int" ? "an " : "a ") + type;
}

// Why `wrong` could not be given, in English and Chinese.
void explainMismatch(const ScriptVariable& wrong, const Mismatch& m, const char* luaTypeName, Outcome& o)
{
    const std::string& name = wrong.name;
    const std::string& type = wrong.value.type;
    if (m.textSize > 0) {
        const std::string size = std::to_string(m.textSize), bound = std::to_string(kTextLimit);
        o.en = "the output " + name + " holds " + size + " bytes, more than the " + bound +
               " a string output may hold";
        o.cn = "输出 " + name + " 有 " + size + " 字节，超过了字符串输出最多的 " + bound + " 字节";
    } else if (m.luaType == LUA_TNIL) {
        o.en = "the output " + name + " was not set";
        o.cn = "输出 " + name + " 未被赋值";
    } else if (m.fraction && type == "int") {
        o.en = "the output " + name + " is an int and got a number with a fraction";
        o.cn = "输出 " + name + " 为 int，得到的数带有小数";
    } else if (m.fraction) {
        o.en = "the output " + name + " is a float and got no finite number";
        o.cn = "输出 " + name + " 为 float，得到的不是有限数";
    } else {
        o.en = "the output " + name + " is " + typeWords(type) + " and got a " + luaTypeName;
        o.cn = "输出 " + name + " 为 " + (type.empty() ? std::string("无类型") : type) + "，得到的是 " + luaTypeName;
    }
    o.en = shortened(o.en, kMessageLimit);
    o.cn = shortened(o.cn, kMessageLimit);
}

} // namespace

LuaSandbox::LuaSandbox(PrintSink print) : m_print(std::move(print)) {}

LuaSandbox::~LuaSandbox() { close(); }

void* LuaSandbox::allocate(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* memory = static_cast<Memory*>(ud);
    const size_t old = ptr ? oldSize : 0; // without a block, oldSize names a type
    if (newSize == 0) {
        std::free(ptr);
        memory->used -= old;
        return nullptr;
    }
    if (newSize > old && newSize - old > memory->limit - std::min(memory->used, memory->limit))
        return nullptr;
    void* block = std::realloc(ptr, newSize);
    if (!block)
        return nullptr;
    memory->used = memory->used - old + newSize;
    return block;
}

// print as the base library has it, into the sink (upvalue 1: the sandbox):
// only the line's start is kept. No C++ object with a destructor lives here
// while luaL_tolstring may raise an error.
int LuaSandbox::print(lua_State* L)
{
    auto* self = static_cast<LuaSandbox*>(lua_touserdata(L, lua_upvalueindex(1)));
    char start[kPrintedBytes];
    size_t kept = 0, size = 0;
    const auto keep = [&](const char* piece, size_t pieceSize) {
        const size_t room = std::min(sizeof start - kept, pieceSize);
        std::memcpy(start + kept, piece, room);
        kept += room;
        size += pieceSize;
    };
    const int arguments = lua_gettop(L);
    for (int i = 1; i <= arguments; ++i) {
        size_t length = 0;
        const char* text = luaL_tolstring(L, i, &length);
        if (i > 1)
            keep("\t", 1);
        keep(text, length);
        lua_pop(L, 1);
    }
    if (self->m_print)
        self->m_print(std::string_view(start, kept), size);
    return 0;
}

void LuaSandbox::close()
{
    if (m_state)
        lua_close(m_state);
    m_state = nullptr;
    m_chunk = 0;
    m_memory.used = 0;
}

Outcome LuaSandbox::failed(const std::string& message)
{
    Outcome o;
    o.en = o.cn = shortened(message, kMessageLimit);
    close();
    return o;
}

Outcome LuaSandbox::load(const std::string& code)
{
    close();
    m_state = lua_newstate(&LuaSandbox::allocate, &m_memory);
    if (!m_state)
        return failed("not enough memory for the script");
    LoadJob job{&code, this, &LuaSandbox::print};
    lua_pushcfunction(m_state, prepareProtected);
    lua_pushlightuserdata(m_state, &job);
    if (lua_pcall(m_state, 1, 0, 0) != LUA_OK)
        return failed(messageOf(m_state));
    m_chunk = job.chunk;
    Outcome o;
    o.ok = o.loaded = true;
    return o;
}

Outcome LuaSandbox::run(const std::vector<ScriptVariable>& inputs, std::vector<ScriptVariable> outputs)
{
    if (!loaded())
        return failed("the script is not loaded");
    RunJob job{&inputs, &outputs, m_chunk, {}};
    lua_pushcfunction(m_state, runProtected);
    lua_pushlightuserdata(m_state, &job);
    if (lua_pcall(m_state, 1, 0, 0) != LUA_OK)
        return failed(messageOf(m_state)); // half run: the next run starts afresh
    Outcome o;
    o.loaded = true;
    if (job.mismatch.index >= 0) {
        explainMismatch(outputs[size_t(job.mismatch.index)], job.mismatch, lua_typename(m_state, job.mismatch.luaType),
                        o);
        return o;
    }
    o.ok = true;
    o.outputs = std::move(outputs);
    return o;
}

} // namespace camsim::script
