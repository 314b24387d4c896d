#pragma once
// The interfaces a caller reaches nodes through. A node implements INode and
// the typed interfaces of its kind; cast with NodeMap::Get<IInteger>(name) or
// dynamic_cast. Getters take (verify, ignoreCache), setters take verify:
// verify checks the value against the node's range before writing.
#include "genapi/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lotqr::genapi {

class IBase {
public:
    virtual ~IBase() = default;
    virtual AccessMode GetAccessMode() const = 0;
};

// Moves register bytes to and from the device. Failures are thrown; whatever a
// port throws reaches the caller of the feature access unchanged.
class IPort : public virtual IBase {
public:
    virtual void Read(void* buffer, int64_t address, int64_t length) = 0;
    virtual void Write(const void* buffer, int64_t address, int64_t length) = 0;
};

class INode : public virtual IBase {
public:
    virtual const std::string& GetName() const = 0;
    virtual NodeKind GetKind() const = 0;
    // Text properties of the node ("Name", "ToolTip", "Description", "DisplayName",
    // "Visibility", "Unit", "Extension" as its inner XML). False when absent.
    virtual bool GetProperty(const std::string& name, std::string& value, std::string& attribute) const = 0;
    virtual std::vector<INode*> GetChildren(LinkType type) const = 0;
    // Drops the cached values this node's value comes from and those of every
    // node that depends on it, so the next read asks the device.
    virtual void InvalidateNode() = 0;
};

class IInteger : public virtual INode {
public:
    virtual int64_t GetValue(bool verify = false, bool ignoreCache = false) = 0;
    virtual void SetValue(int64_t value, bool verify = true) = 0;
    virtual int64_t GetMin() = 0;
    virtual int64_t GetMax() = 0;
    virtual int64_t GetInc() = 0;
};

class IFloat : public virtual INode {
public:
    virtual double GetValue(bool verify = false, bool ignoreCache = false) = 0;
    virtual void SetValue(double value, bool verify = true) = 0;
    virtual double GetMin() = 0;
    virtual double GetMax() = 0;
    virtual bool HasInc() = 0;
    virtual double GetInc() = 0;
};

class IBoolean : public virtual INode {
public:
    virtual bool GetValue(bool verify = false, bool ignoreCache = false) = 0;
    virtual void SetValue(bool value, bool verify = true) = 0;
};

class IString : public virtual INode {
public:
    virtual std::string GetValue(bool verify = false, bool ignoreCache = false) = 0;
    virtual void SetValue(const std::string& value, bool verify = true) = 0;
    virtual int64_t GetMaxLength() = 0;
};

class ICommand : public virtual INode {
public:
    virtual void Execute(bool verify = true) = 0;
    virtual bool IsDone(bool verify = true) = 0;
};

class IRegister : public virtual INode {
public:
    virtual int64_t GetAddress() = 0;
    virtual int64_t GetLength() = 0;
    // Moves up to GetLength() bytes starting at the register's address.
    virtual void Get(uint8_t* buffer, int64_t length, bool verify = false, bool ignoreCache = false) = 0;
    virtual void Set(const uint8_t* buffer, int64_t length, bool verify = true) = 0;
};

class IEnumEntry : public virtual INode {
public:
    virtual int64_t GetValue() = 0;
    virtual const std::string& GetSymbolic() const = 0;
    virtual double GetNumericValue() = 0;
    virtual bool IsSelfClearing() const = 0;
};

class IEnumeration : public virtual INode {
public:
    virtual int64_t GetIntValue(bool verify = false, bool ignoreCache = false) = 0;
    virtual void SetIntValue(int64_t value, bool verify = true) = 0;
    // Symbolic names of the entries that are implemented and available, in order.
    virtual std::vector<std::string> GetSymbolics() = 0;
    virtual std::vector<IEnumEntry*> GetEntries() = 0;
    // Any entry of the enumeration by symbolic name (case-sensitive), or null.
    virtual IEnumEntry* GetEntryByName(const std::string& symbolic) = 0;
    // The entry whose value is the current one, or null.
    virtual IEnumEntry* GetCurrentEntry(bool verify = false, bool ignoreCache = false) = 0;
};

class ICategory : public virtual INode {
public:
    virtual std::vector<INode*> GetFeatures() = 0;
};

} // namespace lotqr::genapi
