#pragma once
// Nodes backed by device registers: where they live (Address, pAddress,
// IntSwissKnife, each pIndex with its Offset or pOffset, Length or pLength,
// pPort), how they may be used (AccessMode, RO when absent) and what they
// keep (Cachable). One class per kind.
#include "Bytes.h"
#include "Node.h"
#include "ValueRef.h"
#include "nodes/StructureNodes.h"

#include <memory>
#include <optional>
#include <vector>

namespace lotqr::genapi {

class IntSwissKnifeNode;

class RegisterBase : public Node, public virtual IRegister {
public:
    enum class Cachable { NoCache, WriteThrough, WriteAround };

    RegisterBase(NodeKind kind, std::string name);
    ~RegisterBase() override;

    int64_t GetAddress() override;
    int64_t GetLength() override;
    void Get(uint8_t* buffer, int64_t length, bool verify = false, bool ignoreCache = false) override;
    void Set(const uint8_t* buffer, int64_t length, bool verify = true) override;
    void DropCache() override { cacheValid_ = false; }
    void ForgetDeviceBytes() override;
    void ForgetIfOverlapping(int64_t address, int64_t length);
    // Whether its port must keep it among the registers with a cache:
    // false once the cache has gone, and the port then drops it.
    bool StaysListedAsCached();

protected:
    bool LoadElement(const xml::Child& child) override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    void CheckLoaded() const override;
    void NoteSlips() override;
    AccessMode OwnAccessMode() const override;
    void CollectReading(std::vector<Node*>& out) const override;
    void CollectValueSources(std::vector<Node*>&) const override {}

    // Reads length bytes at the register's address, from the cache when it may.
    void ReadBytes(uint8_t* buffer, int64_t length, bool ignoreCache);
    void WriteBytes(const uint8_t* buffer, int64_t length);
    // The register length for kinds that hold a number of at most 8 bytes.
    int NumberLength();
    // The register's bytes as an unsigned number in its byte order, and back.
    uint64_t ReadNumber(int length, bool ignoreCache);
    void WriteNumber(uint64_t raw, int length);

    bytes::Endianess endianess_ = bytes::Endianess::Little;
    bool signed_ = false;
    std::optional<int64_t> lsb_, msb_;

private:
    std::vector<int64_t> addresses_;
    std::vector<ValueRef> addressNodes_;
    // Address parts computed by an IntSwissKnife written inside the register.
    std::vector<std::unique_ptr<IntSwissKnifeNode>> addressFormulas_;
    // One term per pIndex: the index times its own offset, or times the
    // register's length when it has none.
    struct IndexTerm {
        ValueRef index;
        ValueRef offset;
    };
    std::vector<IndexTerm> indices_;
    ValueRef length_;
    AccessMode access_ = AccessMode::RO;
    NodeRef port_;
    PortNode* portNode_ = nullptr;
    Cachable cachable_ = Cachable::WriteThrough;
    std::vector<uint8_t> cache_;
    int64_t cacheAddress_ = 0;
    bool cacheValid_ = false;
    bool listedAsCached_ = false; // by its port

    // Marks the cache filled and tells the port, once.
    void CacheFilled();
};

class RegisterNode : public RegisterBase {
public:
    explicit RegisterNode(std::string name) : RegisterBase(NodeKind::Register, std::move(name)) {}
};

class IntRegNode : public RegisterBase, public IInteger {
public:
    explicit IntRegNode(std::string name) : RegisterBase(NodeKind::IntReg, std::move(name)) {}
    int64_t GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(int64_t value, bool verify = true) override;
    int64_t GetMin() override;
    int64_t GetMax() override;
    int64_t GetInc() override { return 1; }
};

// A bit field of a register. Bit numbers count from the least significant
// bit for little-endian registers and from the most significant one for
// big-endian registers. StructReg entries load as this kind.
class MaskedIntRegNode : public RegisterBase, public IInteger {
public:
    explicit MaskedIntRegNode(std::string name) : RegisterBase(NodeKind::MaskedIntReg, std::move(name)) {}
    int64_t GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(int64_t value, bool verify = true) override;
    int64_t GetMin() override;
    int64_t GetMax() override;
    int64_t GetInc() override { return 1; }

protected:
    void CheckLoaded() const override;
    void NoteSlips() override;

private:
    struct Field {
        int length;  // register bytes
        int low;     // bit position of the field's least significant bit
        int width;
    };
    Field Locate();
};

class FloatRegNode : public RegisterBase, public IFloat {
public:
    explicit FloatRegNode(std::string name) : RegisterBase(NodeKind::FloatReg, std::move(name)) {}
    double GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(double value, bool verify = true) override;
    double GetMin() override;
    double GetMax() override;
    bool HasInc() override { return false; }
    double GetInc() override { return 0; }

private:
    int FloatLength();
};

class StringRegNode : public RegisterBase, public IString {
public:
    explicit StringRegNode(std::string name) : RegisterBase(NodeKind::StringReg, std::move(name)) {}
    std::string GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(const std::string& value, bool verify = true) override;
    int64_t GetMaxLength() override { return GetLength(); }
};

} // namespace lotqr::genapi
