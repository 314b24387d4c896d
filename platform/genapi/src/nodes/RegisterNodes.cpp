#include "nodes/RegisterNodes.h"

#include "XmlValues.h"
#include "nodes/FormulaNodes.h"
#include "genapi/Exceptions.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace lotqr::genapi {

namespace {

// The largest register a device needs (a file window of a few MiB): a
// register's bytes are held several times over (read, cache, value).
constexpr int64_t kMaxRegisterLength = int64_t{16} << 20;
// The widest register that holds a number, in bytes.
constexpr int64_t kMaxNumberLength = 8;

} // namespace

RegisterBase::RegisterBase(NodeKind kind, std::string name) : Node(kind, std::move(name)) {}

RegisterBase::~RegisterBase() = default;

bool RegisterBase::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    const std::string& name = GetName();
    if (child.Is("Address")) {
        addresses_.push_back(xml::Integer(e, name));
    } else if (child.Is("pAddress")) {
        addressNodes_.emplace_back();
        addressNodes_.back().SetNodeName(xml::Text(e));
    } else if (child.Is("IntSwissKnife")) {
        auto formula = std::make_unique<IntSwissKnifeNode>(name + "_Address" + std::to_string(addressFormulas_.size()));
        formula->Load(e);
        addressFormulas_.push_back(std::move(formula));
    } else if (child.Is("pIndex")) {
        IndexTerm& term = indices_.emplace_back();
        term.index.SetNodeName(xml::Text(e));
        if (const char* offset = e.Attribute("Offset"))
            term.offset.SetConstant(xml::IntegerText(offset, name, "pIndex Offset"));
        else if (const char* offsetNode = e.Attribute("pOffset"))
            term.offset.SetNodeName(offsetNode);
    } else if (child.Is("Length")) {
        length_.SetConstant(xml::Integer(e, name));
    } else if (child.Is("pLength")) {
        length_.SetNodeName(xml::Text(e));
    } else if (child.Is("AccessMode")) {
        if (xml::Text(e) == "R") {
            access_ = AccessMode::RO;
            Tolerate("AccessMode 'R' read as RO");
        } else {
            access_ = xml::Access(e, name);
        }
    } else if (child.Is("pPort")) {
        port_.name = xml::NodeName(e, GetName());
    } else if (child.Is("Cachable")) {
        const std::string text = xml::Text(e);
        if (text == "NoCache")
            cachable_ = Cachable::NoCache;
        else if (text == "WriteThrough")
            cachable_ = Cachable::WriteThrough;
        else if (text == "WriteAround")
            cachable_ = Cachable::WriteAround;
        else
            throw PropertyException("Node '" + name + "': bad <Cachable> value '" + text + "'");
    } else if (child.Is("Endianess")) {
        endianess_ = xml::Text(e) == "BigEndian" ? bytes::Endianess::Big : bytes::Endianess::Little;
    } else if (child.Is("Sign")) {
        signed_ = xml::Text(e) == "Signed";
    } else if (child.Is("LSB")) {
        lsb_ = xml::Integer(e, name);
    } else if (child.Is("MSB")) {
        msb_ = xml::Integer(e, name);
    } else if (child.Is("Bit")) {
        lsb_ = msb_ = xml::Integer(e, name);
    } else {
        return false;
    }
    return true;
}

void RegisterBase::CheckLoaded() const
{
    if (!length_.IsSet())
        throw PropertyException("Register node '" + GetName() + "' has no <Length> or <pLength>");
    for (const auto& formula : addressFormulas_)
        formula->Validate();
}

void RegisterBase::NoteSlips()
{
    if (!port_.IsSet())
        Disable("no <pPort>");
}

void RegisterBase::ResolveOwn(const NodeRegistry& nodes)
{
    for (ValueRef& ref : addressNodes_)
        ref.Resolve(*this, nodes);
    for (auto& formula : addressFormulas_)
        formula->Resolve(nodes);
    for (IndexTerm& term : indices_) {
        term.index.Resolve(*this, nodes);
        term.offset.Resolve(*this, nodes);
    }
    length_.Resolve(*this, nodes);
    if (!port_.IsSet())
        return;
    Bind(port_, nodes);
    // By kind: a cast through the virtual base per register would cost a
    // large description's load more than the lookup.
    portNode_ = port_.node && port_.node->GetKind() == NodeKind::Port ? static_cast<PortNode*>(port_.node) : nullptr;
    if (!portNode_)
        throw PropertyException("Node '" + GetName() + "': <pPort> '" + port_.name + "' is not a port");
}

AccessMode RegisterBase::OwnAccessMode() const
{
    return portNode_ ? CombineAccess(access_, portNode_->GetAccessMode()) : AccessMode::NA;
}

void RegisterBase::CollectReading(std::vector<Node*>& out) const
{
    for (const ValueRef& ref : addressNodes_)
        out.push_back(ref.GetNode());
    for (const IndexTerm& term : indices_)
        for (const ValueRef* ref : {&term.index, &term.offset})
            if (ref->IsNode())
                out.push_back(ref->GetNode());
    if (length_.IsNode())
        out.push_back(length_.GetNode());
    if (portNode_)
        out.push_back(portNode_);
}

int64_t RegisterBase::GetAddress()
{
    uint64_t address = 0;  // wraps like the device's address arithmetic
    for (int64_t part : addresses_)
        address += static_cast<uint64_t>(part);
    for (const ValueRef& ref : addressNodes_)
        address += static_cast<uint64_t>(ref.GetInteger());
    for (const auto& formula : addressFormulas_)
        address += static_cast<uint64_t>(formula->GetValue());
    for (const IndexTerm& term : indices_) {
        const int64_t offset = term.offset.IsSet() ? term.offset.GetInteger() : GetLength();
        address += static_cast<uint64_t>(term.index.GetInteger()) * static_cast<uint64_t>(offset);
    }
    return static_cast<int64_t>(address);
}

int64_t RegisterBase::GetLength()
{
    const int64_t length = length_.GetInteger();
    if (length <= 0 || length > kMaxRegisterLength)
        throw PropertyException("Register node '" + GetName() + "' has bad length " + std::to_string(length));
    return length;
}

int RegisterBase::NumberLength()
{
    const int64_t length = GetLength();
    if (length > kMaxNumberLength)
        throw PropertyException("Node '" + GetName() + "': a " + NodeKindName(GetKind()) +
                                " register cannot be " + std::to_string(length) + " bytes long");
    return static_cast<int>(length);
}

void RegisterBase::ReadBytes(uint8_t* buffer, int64_t length, bool ignoreCache)
{
    RequireUsable();
    const int64_t address = GetAddress();
    if (cachable_ != Cachable::NoCache && cacheValid_ && !ignoreCache && cacheAddress_ == address &&
        static_cast<int64_t>(cache_.size()) >= length) {
        std::memcpy(buffer, cache_.data(), static_cast<size_t>(length));
        return;
    }
    portNode_->Read(buffer, address, length);
    if (cachable_ != Cachable::NoCache && length == GetLength()) {
        cache_.assign(buffer, buffer + length);
        cacheAddress_ = address;
        CacheFilled();
    }
}

void RegisterBase::WriteBytes(const uint8_t* buffer, int64_t length)
{
    RequireUsable();
    const int64_t address = GetAddress();
    cacheValid_ = false;
    portNode_->Write(buffer, address, length);
    portNode_->ForgetOverlapping(*this, address, length);
    if (cachable_ == Cachable::WriteThrough && length == GetLength()) {
        cache_.assign(buffer, buffer + length);
        cacheAddress_ = address;
        CacheFilled();
    }
    NotifyChanged();
}

void RegisterBase::ForgetDeviceBytes()
{
    // The range last cached, valid or not: another register may hold the
    // same bytes fetched since.
    if (!cache_.empty() && portNode_)
        portNode_->ForgetOverlapping(*this, cacheAddress_, static_cast<int64_t>(cache_.size()));
    cacheValid_ = false;
}

void RegisterBase::CacheFilled()
{
    cacheValid_ = true;
    if (!listedAsCached_) {
        listedAsCached_ = true;
        portNode_->NoteCached(this);
    }
}

bool RegisterBase::StaysListedAsCached()
{
    listedAsCached_ = cacheValid_;
    return listedAsCached_;
}

void RegisterBase::ForgetIfOverlapping(int64_t address, int64_t length)
{
    if (!cacheValid_)
        return;
    const auto begin = static_cast<uint64_t>(cacheAddress_);
    const auto end = begin + cache_.size();
    const auto writeBegin = static_cast<uint64_t>(address);
    if (writeBegin < end && begin < writeBegin + static_cast<uint64_t>(length))
        cacheValid_ = false;
}

void RegisterBase::Get(uint8_t* buffer, int64_t length, bool verify, bool ignoreCache)
{
    RequireReadable();
    if (!buffer || length <= 0 || length > GetLength())
        throw InvalidArgumentException("Node '" + GetName() + "': cannot read " + std::to_string(length) +
                                       " bytes of a " + std::to_string(GetLength()) + "-byte register");
    ReadBytes(buffer, length, ignoreCache);
}

void RegisterBase::Set(const uint8_t* buffer, int64_t length, bool verify)
{
    RequireWritable();
    if (!buffer || length <= 0 || length > GetLength())
        throw InvalidArgumentException("Node '" + GetName() + "': cannot write " + std::to_string(length) +
                                       " bytes to a " + std::to_string(GetLength()) + "-byte register");
    WriteBytes(buffer, length);
}

uint64_t RegisterBase::ReadNumber(int length, bool ignoreCache)
{
    uint8_t data[8];
    ReadBytes(data, length, ignoreCache);
    return bytes::Decode(data, length, endianess_);
}

void RegisterBase::WriteNumber(uint64_t raw, int length)
{
    uint8_t data[8];
    bytes::Encode(raw, data, length, endianess_);
    WriteBytes(data, length);
}

// IntReg

int64_t IntRegNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    const int length = NumberLength();
    const uint64_t raw = ReadNumber(length, ignoreCache);
    return signed_ ? bytes::SignExtend(raw, 8 * length) : static_cast<int64_t>(raw);
}

void IntRegNode::SetValue(int64_t value, bool verify)
{
    RequireWritable();
    const int length = NumberLength();
    // Checked even without verify: a value that does not fit would be cut.
    if (value < GetMin() || value > GetMax())
        ThrowOutOfRange("value " + std::to_string(value) + " does not fit the register");
    WriteNumber(static_cast<uint64_t>(value), length);
}

int64_t IntRegNode::GetMin()
{
    return bytes::MinOf(8 * NumberLength(), signed_);
}

int64_t IntRegNode::GetMax()
{
    return bytes::MaxOf(8 * NumberLength(), signed_);
}

// MaskedIntReg

void MaskedIntRegNode::CheckLoaded() const
{
    RegisterBase::CheckLoaded();
    if (!lsb_ || !msb_)
        throw PropertyException("MaskedIntReg '" + GetName() + "' needs <Bit> or <LSB> and <MSB>");
}

void MaskedIntRegNode::NoteSlips()
{
    RegisterBase::NoteSlips();
    // Checked before any arithmetic on the bit numbers.
    constexpr int64_t kWidest = 8 * kMaxNumberLength;
    if (*lsb_ < 0 || *lsb_ >= kWidest || *msb_ < 0 || *msb_ >= kWidest)
        Disable("bits " + std::to_string(*lsb_) + ".." + std::to_string(*msb_) + " outside any register");
}

MaskedIntRegNode::Field MaskedIntRegNode::Locate()
{
    RequireUsable();
    const int length = NumberLength();
    const int64_t bits = 8 * length;
    const bool fits = *lsb_ >= 0 && *lsb_ < bits && *msb_ >= 0 && *msb_ < bits;
    int64_t low = *lsb_;
    int64_t high = *msb_;
    if (fits && endianess_ == bytes::Endianess::Big) {
        low = bits - 1 - *lsb_;
        high = bits - 1 - *msb_;
    }
    if (!fits || low > high)
        throw PropertyException("MaskedIntReg '" + GetName() + "': bits " + std::to_string(*lsb_) + ".." +
                                std::to_string(*msb_) + " do not fit a " + std::to_string(length) + "-byte register");
    return {length, static_cast<int>(low), static_cast<int>(high - low + 1)};
}

int64_t MaskedIntRegNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    const Field field = Locate();
    const uint64_t raw = (ReadNumber(field.length, ignoreCache) >> field.low) & bytes::Mask(field.width);
    return signed_ ? bytes::SignExtend(raw, field.width) : static_cast<int64_t>(raw);
}

void MaskedIntRegNode::SetValue(int64_t value, bool verify)
{
    RequireWritable();
    const Field field = Locate();
    if (value < bytes::MinOf(field.width, signed_) || value > bytes::MaxOf(field.width, signed_))
        ThrowOutOfRange("value " + std::to_string(value) + " does not fit " + std::to_string(field.width) + " bits");
    // The other bits of the register keep their value; a write-only register has none to read.
    uint64_t raw = IsReadable(GetAccessMode()) ? ReadNumber(field.length, false) : 0;
    const uint64_t mask = bytes::Mask(field.width) << field.low;
    raw = (raw & ~mask) | ((static_cast<uint64_t>(value) << field.low) & mask);
    WriteNumber(raw, field.length);
}

int64_t MaskedIntRegNode::GetMin()
{
    return bytes::MinOf(Locate().width, signed_);
}

int64_t MaskedIntRegNode::GetMax()
{
    return bytes::MaxOf(Locate().width, signed_);
}

// FloatReg

int FloatRegNode::FloatLength()
{
    const int64_t length = GetLength();
    if (length != 4 && length != 8)
        throw PropertyException("FloatReg '" + GetName() + "' must be 4 or 8 bytes long, not " + std::to_string(length));
    return static_cast<int>(length);
}

double FloatRegNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    const int length = FloatLength();
    const uint64_t raw = ReadNumber(length, ignoreCache);
    if (length == 4) {
        const uint32_t bits = static_cast<uint32_t>(raw);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

void FloatRegNode::SetValue(double value, bool verify)
{
    RequireWritable();
    const int length = FloatLength();
    if (verify && (value < GetMin() || value > GetMax()))
        ThrowOutOfRange("value " + std::to_string(value) + " out of range");
    uint64_t raw;
    if (length == 4) {
        const float narrow = static_cast<float>(value);
        uint32_t bits;
        std::memcpy(&bits, &narrow, sizeof bits);
        raw = bits;
    } else {
        std::memcpy(&raw, &value, sizeof raw);
    }
    WriteNumber(raw, length);
}

double FloatRegNode::GetMin()
{
    return FloatLength() == 4 ? -FLT_MAX : -DBL_MAX;
}

double FloatRegNode::GetMax()
{
    return FloatLength() == 4 ? FLT_MAX : DBL_MAX;
}

// StringReg

std::string StringRegNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    std::vector<uint8_t> data(static_cast<size_t>(GetLength()));
    ReadBytes(data.data(), static_cast<int64_t>(data.size()), ignoreCache);
    const auto end = std::find(data.begin(), data.end(), uint8_t{0});
    return std::string(data.begin(), end);
}

void StringRegNode::SetValue(const std::string& value, bool verify)
{
    RequireWritable();
    const int64_t length = GetLength();
    if (static_cast<int64_t>(value.size()) > length)
        ThrowOutOfRange("text of " + std::to_string(value.size()) + " characters does not fit " +
                        std::to_string(length) + " bytes");
    std::vector<uint8_t> data(static_cast<size_t>(length), 0);
    std::copy(value.begin(), value.end(), data.begin());
    WriteBytes(data.data(), length);
}

} // namespace lotqr::genapi
