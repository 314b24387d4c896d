#pragma once
// A device's node map, built once from its GenICam description (plain XML or
// a zip whose first member is the XML). Ports are connected by the name of the
// description's Port node. One thread at a time.
#include "genapi/Exceptions.h"
#include "genapi/Interfaces.h"
#include "genapi/Types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lotqr::genapi {

class NodeMap {
public:
    explicit NodeMap(std::string deviceName = "Device");
    ~NodeMap();
    NodeMap(const NodeMap&) = delete;
    NodeMap& operator=(const NodeMap&) = delete;

    // Exactly length bytes of text, no terminator needed. A node map loads
    // once: a second load throws LogicalErrorException.
    void LoadXmlFromString(const char* text, size_t length);
    void LoadXmlFromString(const std::string& text) { LoadXmlFromString(text.data(), text.size()); }
    void LoadXmlFromZipData(const void* data, size_t length);
    bool IsLoaded() const;

    // Routes the Port node called portName to port (not owned; null
    // disconnects). False when the description has no such Port node.
    bool Connect(IPort* port, const std::string& portName);

    INode* GetNode(const std::string& name) const;
    template <class Interface>
    Interface* Get(const std::string& name) const { return dynamic_cast<Interface*>(GetNode(name)); }
    // Every node in description order, enum entries included.
    std::vector<INode*> GetNodes() const;

    // Marks every cached value of the map invalid.
    void InvalidateNodes();

    const std::string& GetDeviceName() const;
    // Attributes of the description's root ("ModelName", "VendorName", ...).
    std::string GetDescriptionAttribute(const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lotqr::genapi
