#pragma once
// Enumeration and its EnumEntry children. Entries are nodes of their own,
// named "EnumEntry_<enumeration>_<entry>", and may be unavailable through
// their pIsImplemented and pIsAvailable; unavailable entries are not listed.
#include "Node.h"
#include "ValueRef.h"

#include <memory>
#include <vector>

namespace lotqr::genapi {

class EnumEntryNode : public Node, public IEnumEntry {
public:
    EnumEntryNode(const std::string& enumeration, std::string symbolic);
    int64_t GetValue() override { return value_; }
    const std::string& GetSymbolic() const override { return symbolic_; }
    double GetNumericValue() override { return hasNumeric_ ? numeric_ : static_cast<double>(value_); }
    bool IsSelfClearing() const override { return selfClearing_; }

protected:
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    AccessMode OwnAccessMode() const override { return AccessMode::RO; }

private:
    std::string symbolic_;
    int64_t value_ = 0;
    bool hasValue_ = false;
    double numeric_ = 0;
    bool hasNumeric_ = false;
    bool selfClearing_ = false;
};

class EnumerationNode : public Node, public IEnumeration {
public:
    explicit EnumerationNode(std::string name) : Node(NodeKind::Enumeration, std::move(name)) {}
    int64_t GetIntValue(bool verify = false, bool ignoreCache = false) override;
    void SetIntValue(int64_t value, bool verify = true) override;
    std::vector<std::string> GetSymbolics() override;
    std::vector<IEnumEntry*> GetEntries() override;
    IEnumEntry* GetEntryByName(const std::string& symbolic) override;
    IEnumEntry* GetCurrentEntry(bool verify = false, bool ignoreCache = false) override;

    // The entries, for the node map to list and resolve.
    std::vector<Node*> EntryNodes() const;

protected:
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override { return value_.GetAccessMode(); }
    void CollectWriting(std::vector<Node*>& out) const override;
    void CollectReading(std::vector<Node*>& out) const override { CollectWriting(out); }

private:
    static bool IsListed(const EnumEntryNode& entry);

    ValueRef value_;
    std::vector<std::unique_ptr<EnumEntryNode>> entries_;
};

} // namespace lotqr::genapi
