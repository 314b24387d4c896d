#pragma once
// A number a node takes either from its description (Value, Min, ...) or from
// another node (pValue, pMin, ...). Reads and writes of the other node go
// through that node's guard, so a cycle of references ends in an error.
#include "NodeRef.h"
#include "genapi/Interfaces.h"

#include <cstdint>
#include <string>

namespace lotqr::genapi {

class ValueRef {
public:
    bool IsSet() const { return kind_ != Kind::None; }
    bool IsNode() const { return kind_ == Kind::Node; }
    Node* GetNode() const { return ref_.node; }
    const std::string& GetName() const { return ref_.name; }

    void SetConstant(int64_t value);
    void SetConstant(double value);
    void SetNodeName(std::string name);
    // Binds a node name; throws PropertyException when the node cannot give a number.
    void Resolve(const Node& owner, const NodeRegistry& nodes);

    int64_t GetInteger(bool ignoreCache = false) const;
    double GetFloat(bool ignoreCache = false) const;
    // A constant is replaced; a node is written.
    void SetInteger(int64_t value, bool verify);
    void SetFloat(double value, bool verify);
    AccessMode GetAccessMode() const;

    // The range of a node reference; false for constants and non-numeric nodes.
    bool IntegerRange(int64_t& min, int64_t& max) const;
    bool FloatRange(double& min, double& max) const;

private:
    enum class Kind : uint8_t { None, Integer, Float, Node };
    // Which interface of the bound node gives the number.
    enum class Target : uint8_t { None, Integer, Float, Enumeration, Boolean };
    Kind kind_ = Kind::None;
    Target target_ = Target::None;
    // The constant, as the kind says; kept small, a node has many of these.
    union {
        int64_t integer_ = 0;
        double real_;
    };
    NodeRef ref_;
    union {
        IInteger* asInteger_ = nullptr;
        IFloat* asFloat_;
        IEnumeration* asEnumeration_;
        IBoolean* asBoolean_;
    };
};

} // namespace lotqr::genapi
