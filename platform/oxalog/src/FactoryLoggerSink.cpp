#include "FactoryLoggerSink.h"

#include <dlfcn.h>

#include "OxaInterface.h"
#include "OxaLogger.h"

namespace oxalog {

std::shared_ptr<FactoryLoggerSink> FactoryLoggerSink::Create()
{
    // Searched along this library's run path, which holds the application
    // directory. The handle is never closed: the logger the factory makes
    // lives in one of its plugins for the rest of the process.
    void* factory = dlopen("libOxaInterface.so", RTLD_NOW | RTLD_LOCAL);
    if (!factory)
        return nullptr;
    const auto create = reinterpret_cast<decltype(&OxaCreateInstance)>(dlsym(factory, "OxaCreateInstance"));
    const auto release = reinterpret_cast<decltype(&OxaReleaseInstance)>(dlsym(factory, "OxaReleaseInstance"));
    if (!create || !release)
        return nullptr;
    CInterface* object = nullptr;
    if (create(OXA_INTERFACE_LOGGER, &object) != 0 || !object)
        return nullptr;
    auto* logger = dynamic_cast<OxaLogger*>(object);
    if (!logger) {
        release(object);
        return nullptr;
    }
    return std::make_shared<FactoryLoggerSink>(logger, release);
}

FactoryLoggerSink::~FactoryLoggerSink()
{
    m_release(m_logger);
}

void FactoryLoggerSink::Write(int level, const char* module, const char* message)
{
    m_logger->LogFormat(level, module, message);
}

int FactoryLoggerSink::SetConfigureFile(const char* path)
{
    return m_logger->SetConfigureFile(path);
}

int FactoryLoggerSink::DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result)
{
    return m_logger->DataBaseFind(query, result);
}

} // namespace oxalog
