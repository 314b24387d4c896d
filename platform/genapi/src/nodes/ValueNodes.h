#pragma once
// Feature nodes that hold a value themselves (Value) or take it from another
// node (pValue): Integer, Float, Boolean, Command and String.
#include "Node.h"
#include "ValueRef.h"
#include "nodes/SelectedValue.h"

#include <optional>
#include <utility>
#include <vector>

namespace lotqr::genapi {

class IntegerNode : public Node, public IInteger {
public:
    explicit IntegerNode(std::string name) : Node(NodeKind::Integer, std::move(name)) {}
    int64_t GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(int64_t value, bool verify = true) override;
    int64_t GetMin() override;
    int64_t GetMax() override;
    int64_t GetInc() override;

protected:
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override;
    void CollectReading(std::vector<Node*>& out) const override;
    void CollectWriting(std::vector<Node*>& out) const override;

private:
    ValueRef& Current() const { return value_.Current(*this); }

    mutable SelectedValue value_;
    ValueRef min_, max_, inc_;
};

class FloatNode : public Node, public IFloat {
public:
    explicit FloatNode(std::string name) : Node(NodeKind::Float, std::move(name)) {}
    double GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(double value, bool verify = true) override;
    double GetMin() override;
    double GetMax() override;
    bool HasInc() override { return inc_.IsSet(); }
    double GetInc() override { return inc_.GetFloat(); }

protected:
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override;
    void CollectReading(std::vector<Node*>& out) const override;
    void CollectWriting(std::vector<Node*>& out) const override;

private:
    ValueRef& Current() const { return value_.Current(*this); }

    mutable SelectedValue value_;
    ValueRef min_, max_, inc_;
};

class BooleanNode : public Node, public IBoolean {
public:
    explicit BooleanNode(std::string name) : Node(NodeKind::Boolean, std::move(name)) {}
    bool GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(bool value, bool verify = true) override;

protected:
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override;
    void CollectWriting(std::vector<Node*>& out) const override;
    void CollectReading(std::vector<Node*>& out) const override { CollectWriting(out); }

private:
    ValueRef value_;
    int64_t on_ = 1;
    int64_t off_ = 0;
};

class CommandNode : public Node, public ICommand {
public:
    explicit CommandNode(std::string name) : Node(NodeKind::Command, std::move(name)) {}
    void Execute(bool verify = true) override;
    bool IsDone(bool verify = true) override;

protected:
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override;
    void CollectReading(std::vector<Node*>& out) const override;
    void CollectWriting(std::vector<Node*>& out) const override;

private:
    ValueRef value_;
    ValueRef commandValue_;
};

class StringNode : public Node, public IString {
public:
    explicit StringNode(std::string name) : Node(NodeKind::String, std::move(name)) {}
    std::string GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(const std::string& value, bool verify = true) override;
    int64_t GetMaxLength() override;

protected:
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override;
    void CollectWriting(std::vector<Node*>& out) const override;
    void CollectReading(std::vector<Node*>& out) const override { CollectWriting(out); }

private:
    std::optional<std::string> value_;
    NodeRef pValue_;
    IString* target_ = nullptr;
};

} // namespace lotqr::genapi
