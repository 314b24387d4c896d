#pragma once
// Nodes whose value is computed by a formula: SwissKnife and IntSwissKnife
// (read only), Converter and IntConverter (a formula each way over pValue).
#include "Formula.h"
#include "Node.h"
#include "ValueRef.h"

#include <string>
#include <utility>
#include <vector>

namespace lotqr::genapi {

// The names a node's formulas may use: pVariable (another node's value),
// Constant and Expression (a named formula over the names before it), plus
// the converter's own TO or FROM.
class FormulaScope {
public:
    explicit FormulaScope(Arithmetic arithmetic) : arithmetic_(arithmetic) {}

    bool LoadElement(const xml::Child& child, const std::string& owner);
    // ownName is "TO" or "FROM" for a converter, empty otherwise.
    Formula Parse(const std::string& text, const std::string& ownName) const;
    void Resolve(const Node& owner, const NodeRegistry& nodes);
    void CollectNodes(std::vector<Node*>& out) const;

    // Saturate for a range computed from a value's extremes.
    int64_t EvaluateInteger(const Formula& formula, int64_t own, bool ignoreCache,
                            Overflow overflow = Overflow::Wrap) const;
    double EvaluateFloat(const Formula& formula, double own, bool ignoreCache) const;

private:
    static constexpr size_t kOwn = static_cast<size_t>(-1);
    template <class T>
    T Evaluate(const Formula& formula, T own, bool ignoreCache, Overflow overflow) const;
    Formula::Lookup Lookup(const std::string& ownName, size_t expressionsVisible) const;

    Arithmetic arithmetic_;
    std::vector<std::pair<std::string, ValueRef>> variables_;
    // As written, fraction and all: integer arithmetic takes a constant
    // with a fraction as a real.
    std::vector<std::pair<std::string, double>> constants_;
    std::vector<std::pair<std::string, std::string>> expressionTexts_;
    std::vector<std::pair<std::string, Formula>> expressions_;
    std::string ownName_;
};

// What both swiss knives share: one read-only formula.
class SwissKnifeBase : public Node {
protected:
    SwissKnifeBase(NodeKind kind, std::string name, Arithmetic arithmetic)
        : Node(kind, std::move(name)), scope_(arithmetic)
    {
    }
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override { return AccessMode::RO; }
    void CollectReading(std::vector<Node*>& out) const override { scope_.CollectNodes(out); }
    void CollectValueSources(std::vector<Node*>& out) const override { scope_.CollectNodes(out); }
    [[noreturn]] void RefuseWrite() const;

    FormulaScope scope_;
    std::string text_;
    Formula formula_;
};

class SwissKnifeNode : public SwissKnifeBase, public IFloat {
public:
    explicit SwissKnifeNode(std::string name) : SwissKnifeBase(NodeKind::SwissKnife, std::move(name), Arithmetic::Float) {}
    double GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(double, bool = true) override { RefuseWrite(); }
    double GetMin() override;
    double GetMax() override;
    bool HasInc() override { return false; }
    double GetInc() override { return 0; }
};

class IntSwissKnifeNode : public SwissKnifeBase, public IInteger {
public:
    explicit IntSwissKnifeNode(std::string name)
        : SwissKnifeBase(NodeKind::IntSwissKnife, std::move(name), Arithmetic::Integer)
    {
    }
    int64_t GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(int64_t, bool = true) override { RefuseWrite(); }
    int64_t GetMin() override;
    int64_t GetMax() override;
    int64_t GetInc() override { return 1; }
};

// What both converters share: the two formulas over pValue.
class ConverterBase : public Node {
protected:
    ConverterBase(NodeKind kind, std::string name, Arithmetic arithmetic)
        : Node(kind, std::move(name)), scope_(arithmetic)
    {
    }
    bool LoadElement(const xml::Child& child) override;
    void CheckLoaded() const override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override { return value_.GetAccessMode(); }
    void CollectReading(std::vector<Node*>& out) const override;
    void CollectWriting(std::vector<Node*>& out) const override;
    void CollectValueSources(std::vector<Node*>& out) const override { CollectReading(out); }

    FormulaScope scope_;
    ValueRef value_;
    std::string toText_, fromText_;
    Formula to_;    // FROM (this node's value) -> pValue
    Formula from_;  // TO (pValue's value) -> this node's value
};

class ConverterNode : public ConverterBase, public IFloat {
public:
    explicit ConverterNode(std::string name) : ConverterBase(NodeKind::Converter, std::move(name), Arithmetic::Float) {}
    double GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(double value, bool verify = true) override;
    double GetMin() override;
    double GetMax() override;
    bool HasInc() override { return false; }
    double GetInc() override { return 0; }
};

class IntConverterNode : public ConverterBase, public IInteger {
public:
    explicit IntConverterNode(std::string name)
        : ConverterBase(NodeKind::IntConverter, std::move(name), Arithmetic::Integer)
    {
    }
    int64_t GetValue(bool verify = false, bool ignoreCache = false) override;
    void SetValue(int64_t value, bool verify = true) override;
    int64_t GetMin() override;
    int64_t GetMax() override;
    int64_t GetInc() override { return 1; }

private:
    // The value's range through FormulaFrom, its ends in order.
    std::pair<int64_t, int64_t> Range();
};

} // namespace lotqr::genapi
