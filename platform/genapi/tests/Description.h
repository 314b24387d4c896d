#pragma once
// Test descriptions: node elements wrapped in a RegisterDescription with the
// ports "Device" and "FilePort", loaded into a map with "Device" connected
// to an in-memory port.
#include "MemoryPort.h"
#include "genapi/NodeMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lotqr::genapi::test {

inline std::string Description(const std::string& body)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="TestCam" VendorName="Testers" ToolTip="test" StandardNameSpace="None"
    SchemaMajorVersion="1" SchemaMinorVersion="1" SchemaSubMinorVersion="0"
    MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ProductGuid="00000000-0000-0000-0000-000000000001" VersionGuid="00000000-0000-0000-0000-000000000002"
    xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Port Name="Device"/>
  <Port Name="FilePort"/>
)" + body + "\n</RegisterDescription>\n";
}

// "<IntReg Name=...>" with the usual register elements.
inline std::string Reg(const char* kind, const std::string& name, int address, int length,
                       const std::string& extra = {})
{
    return std::string("<") + kind + " Name=\"" + name + "\"><Address>" + std::to_string(address) +
           "</Address><Length>" + std::to_string(length) + "</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>" +
           extra + "</" + kind + ">\n";
}

struct LoadedMap {
    explicit LoadedMap(const std::string& body)
    {
        map.LoadXmlFromString(Description(body));
        map.Connect(&port, "Device");
    }
    template <class Interface>
    Interface& Get(const std::string& name)
    {
        auto* node = map.Get<Interface>(name);
        if (!node)
            throw std::runtime_error("test description lacks " + name);
        return *node;
    }
    MemoryPort port;
    NodeMap map;
};

} // namespace lotqr::genapi::test
