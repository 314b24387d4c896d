#include "HostScanner.h"

#include <mutex>

#include "HostInterfaces.h"
#include "UsbHostControllers.h"

namespace devicesenum::hostscan {

namespace {

std::mutex& ScannerMutex()
{
    static std::mutex* const mutex = new std::mutex();
    return *mutex;
}

std::shared_ptr<HostScanner>& Installed()
{
    static auto* const scanner = new std::shared_ptr<HostScanner>();
    return *scanner;
}

} // namespace

std::vector<OXA_NETWORK> SystemHostScanner::Adapters()
{
    return NetworkAdapters(SystemInterfaces(), m_roots);
}

std::vector<OXA_STRUCT_USB_CONTROLLER> SystemHostScanner::UsbControllers()
{
    return UsbHostControllers(m_roots);
}

std::shared_ptr<HostScanner> CurrentHostScanner()
{
    std::lock_guard<std::mutex> lock(ScannerMutex());
    if (!Installed())
        Installed() = std::make_shared<SystemHostScanner>();
    return Installed();
}

void SetHostScanner(std::shared_ptr<HostScanner> scanner)
{
    std::lock_guard<std::mutex> lock(ScannerMutex());
    Installed() = std::move(scanner);
}

} // namespace devicesenum::hostscan
