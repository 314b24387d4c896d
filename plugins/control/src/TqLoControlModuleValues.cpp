#include "TqLoControl.h"

// Nodes of one module: the device reads and writes a module-scoped node on its
// current module, so each call selects the module and accesses the node under
// the module lock, and no other module-scoped call on this object can move the
// current module in between.

namespace {
constexpr int kRefresh = 1;
} // namespace

bool TqLoControl::GetModuleBoolNodeValue(const QString& module, const QString& node, bool* out)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SelectModuleByName(module) >= 0 && GetBoolNodeValue(node.toLocal8Bit().constData(), out, kRefresh);
}

bool TqLoControl::SetModuleBoolNodeValue(const QString& module, const QString& node, const bool& value)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SelectModuleByName(module) >= 0 && SetBoolNodeValue(node.toLocal8Bit().constData(), value);
}

bool TqLoControl::GetModuleEnumNodeValue(const QString& module, const QString& node, _OXA_STRUCT_ENUMVALUE_* out)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SelectModuleByName(module) >= 0 && GetEnumNodeValue(node.toLocal8Bit().constData(), out, kRefresh);
}

bool TqLoControl::SetModuleEnumNodeValue(const QString& module, const QString& node, unsigned value)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SelectModuleByName(module) >= 0 && SetEnumNodeValue(node.toLocal8Bit().constData(), value);
}

bool TqLoControl::GetModuleBoolNodeValueByID(int moduleId, const QString& node, bool* out)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SetCurrentModule(moduleId) && GetBoolNodeValue(node.toLocal8Bit().constData(), out, kRefresh);
}

bool TqLoControl::SetModuleBoolNodeValueByID(int moduleId, const QString& node, bool value)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SetCurrentModule(moduleId) && SetBoolNodeValue(node.toLocal8Bit().constData(), value);
}
