#pragma once
// The scheme the camera runs: its name and its modules with their parameter
// values. The module function edits it, the scheme store saves and loads it
// whole, the scheme engine runs a copy of it on each image. Thread-safe.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace camsim {

struct ModuleInstance {
    int id = -1;
    std::string kind;       // the module name, e.g. "blobcount"
    std::string customName; // the operator's name for it, may be empty
    bool resultDraw = true;
    Json::Value params{Json::objectValue}; // feature name -> value
    std::vector<ModuleInstance> subModules;
};

// The module or sub-module with `id` among `top`, or null.
const ModuleInstance* findModule(const std::vector<ModuleInstance>& top, int id);

class CurrentScheme {
public:
    std::string name() const;
    void setName(const std::string& name);

    // A copy of the modules in run order.
    std::vector<ModuleInstance> modules() const;
    // The same with its revision, which counts every change of name or
    // modules, read under one lock: what is kept by revision must not pair a
    // newer revision with older modules.
    std::vector<ModuleInstance> modules(uint64_t* revision) const;
    // A copy of the module or sub-module with `id` alone, if there is one.
    std::optional<ModuleInstance> module(int id) const;
    bool contains(int id) const;
    // Changes the modules under the lock; `change` must not call back in.
    void edit(const std::function<void(std::vector<ModuleInstance>&)>& change);
    // A fresh id, never used in this scheme.
    int nextModuleId();

    // The whole scheme as one document and back. fromJson leaves the scheme
    // as it was when the document is not a scheme.
    Json::Value toJson() const;
    bool fromJson(const Json::Value& doc, std::string* error);

    // Called after every change (name, modules, a new scheme), outside the
    // lock, on the thread that made it; empty to stop. What follows the
    // scheme (the communication endpoints) reads it again from there.
    void setObserver(std::function<void()> observer);

private:
    void changed() const;

    mutable std::mutex m_mutex;
    std::string m_name;
    std::vector<ModuleInstance> m_modules;
    int m_nextId = 1;
    uint64_t m_revision = 0;
    mutable std::mutex m_observerMutex;
    std::shared_ptr<const std::function<void()>> m_observer;
};

} // namespace camsim
