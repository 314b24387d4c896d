#include "XmlParser/XmlParse.h"
#include "SdkResult.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "Crypto/Md5Text.h"
#include "Log/SdkLog.h"
#include "XmlParser/FileAdapter.h"
#include "OxaCrypto.h"
#include "XmlParser/NodeFailure.h"

namespace tqvs {
namespace ga = lotqr::genapi;

namespace {

constexpr const char* kEventSelector = "EventSelector";
constexpr const char* kExtensionProperty = "Extension";
constexpr const char* kEncryptElement = "Encrypt";
constexpr const char* kEncryptMd5 = "MD5";

const char* Verb(bool get) { return get ? "Get" : "Set"; }

// What a string feature's "Extension" asks for: write as is, as MD5 text, or refuse.
enum class Encryption { None, Md5, Unsupported };

Encryption EncryptionOf(const ga::INode& node)
{
    std::string value, attribute;
    if (!node.GetProperty(kExtensionProperty, value, attribute) || value.empty())
        return Encryption::None;
    tinyxml2::XMLDocument fragment;
    if (fragment.Parse(value.c_str(), value.size()) != tinyxml2::XML_SUCCESS)
        return Encryption::None;
    const tinyxml2::XMLElement* encrypt = fragment.FirstChildElement(kEncryptElement);
    if (!encrypt)
        return Encryption::None;
    const char* text = encrypt->GetText();
    return text && std::strcmp(text, kEncryptMd5) == 0 ? Encryption::Md5 : Encryption::Unsupported;
}

} // namespace

XmlParse::XmlParse(const char* devTag) { snprintf(m_devTag, sizeof m_devTag, "%s", devTag ? devTag : ""); }

XmlParse::~XmlParse() = default;

int XmlParse::LoadXml(ga::IPort* gvcpPort, ga::IPort* filePort, const void* buffer, size_t length)
{
    return Load(false, gvcpPort, filePort, buffer, length);
}

int XmlParse::LoadZipXml(ga::IPort* gvcpPort, ga::IPort* filePort, const void* buffer, size_t length)
{
    return Load(true, gvcpPort, filePort, buffer, length);
}

int XmlParse::Load(bool zipped, ga::IPort* gvcpPort, ga::IPort* filePort, const void* buffer, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!gvcpPort || !buffer || length == 0)
        return Code(TQ_VS_E_SDK_PARAMETER);
    m_files.reset();
    if (!m_map) {
        m_map.reset(new (std::nothrow) ga::NodeMap(kDevicePortName));
        if (!m_map)
            return Code(TQ_VS_E_SDK_RESOURCE);
    }
    NodeFailure failure;
    const bool ok = RunNodeCall(
        [&] {
            if (zipped)
                m_map->LoadXmlFromZipData(buffer, length);
            else
                m_map->LoadXmlFromString(static_cast<const char*>(buffer), length);
            m_map->Connect(gvcpPort, kDevicePortName);
            m_map->Connect(filePort, kFilePortName);
        },
        failure);
    if (ok)
        return 0;
    switch (failure.source) {
    case NodeFailure::Source::GenICam:
        SDK_LOG(kLogError, m_devTag, "Exception[%s]", failure.text.c_str());
        return Code(TQ_VS_E_GC_GENERIC);
    case NodeFailure::Source::SdkCode:
        SDK_LOG(kLogError, m_devTag, "ErrCode[%d]", static_cast<int>(failure.code));
        return Code(failure.code);
    default:
        SDK_LOG(kLogError, m_devTag, "Unknow Exception");
        return Code(TQ_VS_E_SDK_PARAMETER);
    }
}

int XmlParse::NodeMissing(const char* name)
{
    SDK_LOG(kLogError, m_devTag, "Get Node Value, Node does not exist, NodeName[%s]", name);
    return Code(TQ_VS_E_GC_GENERIC);
}

int XmlParse::Failed(Direction direction, const char* name, const NodeFailure& failure)
{
    const char* verb = Verb(direction == Direction::Get);
    switch (failure.source) {
    case NodeFailure::Source::GenICam:
        SDK_LOG(kLogError, m_devTag, "%s Node Value, NodeName[%s], %s[%s]", verb, name, failure.kind,
                failure.text.c_str());
        break;
    case NodeFailure::Source::SdkCode:
        SDK_LOG(kLogError, m_devTag, "%s Node Value, NodeName[%s], ErrCode[0x%x]", verb, name, failure.code);
        break;
    case NodeFailure::Source::Unknown:
        SDK_LOG(kLogError, m_devTag, "%s Node Value, NodeName[%s], Unknow Exception", verb, name);
        break;
    }
    return Code(failure.code);
}

template <typename Interface, typename Body>
int XmlParse::Access(Direction direction, const char* name, Body&& body)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_map)
        return Code(TQ_VS_E_SDK_CALLORDER);
    // A name the map lacks and a node of another kind read alike.
    Interface* node = m_map->Get<Interface>(name);
    if (!node)
        return NodeMissing(name);
    NodeFailure failure;
    int ret = 0;
    if (!RunNodeCall([&] { ret = body(*node); }, failure))
        return Failed(direction, name, failure);
    return ret;
}

int XmlParse::GetNodeAccessMode(const char* name, uint32_t* mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!name || !mode)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (!m_map)
        return Code(TQ_VS_E_SDK_CALLORDER);
    ga::INode* node = m_map->GetNode(name);
    if (!node)
        return Code(TQ_VS_E_GC_GENERIC);
    NodeFailure failure;
    if (RunNodeCall([&] { *mode = static_cast<uint32_t>(node->GetAccessMode()); }, failure))
        return 0;
    if (failure.source == NodeFailure::Source::GenICam) {
        SDK_LOG(kLogError, m_devTag, "%s[%s]", failure.kind, failure.text.c_str());
        return Code(failure.code);
    }
    if (failure.source == NodeFailure::Source::SdkCode) {
        SDK_LOG(kLogError, m_devTag, "ErrCode[0x%x]", failure.code);
        return Code(failure.code);
    }
    SDK_LOG(kLogError, m_devTag, "Unknow Exception");
    return Code(TQ_VS_E_SDK_PARAMETER);
}

int XmlParse::GetIntValue(const char* name, TQ_VS_INTVALUE* value)
{
    if (!name || !value)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IInteger>(Direction::Get, name, [&](ga::IInteger& node) {
        value->nCurValue = node.GetValue(false, false);
        value->nMax = node.GetMax();
        value->nMin = node.GetMin();
        value->nInc = node.GetInc();
        return 0;
    });
}

int XmlParse::SetIntValue(const char* name, int64_t value)
{
    if (!name)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IInteger>(Direction::Set, name, [&](ga::IInteger& node) {
        node.SetValue(value, true);
        return 0;
    });
}

int XmlParse::GetEnumValue(const char* name, TQ_VS_ENUMVALUE* value)
{
    if (!name || !value)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IEnumeration>(Direction::Get, name, [&](ga::IEnumeration& node) {
        value->nCurValue = static_cast<uint32_t>(node.GetIntValue(false, false));
        uint32_t count = 0;
        for (const std::string& symbolic : node.GetSymbolics()) {
            if (count == TQ_VS_MAX_ENUM_ENTRIES)
                break;
            ga::IEnumEntry* entry = node.GetEntryByName(symbolic);
            if (!entry)
                continue;
            value->nSupportValue[count++] = static_cast<uint32_t>(entry->GetValue());
        }
        value->nSupportedNum = count;
        return 0;
    });
}

int XmlParse::SetEnumValue(const char* name, uint32_t value)
{
    if (!name)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IEnumeration>(Direction::Set, name, [&](ga::IEnumeration& node) {
        node.SetIntValue(static_cast<int64_t>(value), true);
        return 0;
    });
}

int XmlParse::SetEnumValueByString(const char* name, const char* symbolic)
{
    if (!m_map)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (!name || !symbolic || !*symbolic)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IEnumeration>(Direction::Set, name, [&](ga::IEnumeration& node) {
        for (const std::string& candidate : node.GetSymbolics()) {
            if (candidate != symbolic)
                continue;
            ga::IEnumEntry* entry = node.GetEntryByName(candidate);
            if (!entry)
                break;
            node.SetIntValue(entry->GetValue(), true);
            return 0;
        }
        return Code(TQ_VS_E_SDK_PARAMETER);
    });
}

int XmlParse::GetFloatValue(const char* name, TQ_VS_FLOATVALUE* value)
{
    if (!name || !value)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IFloat>(Direction::Get, name, [&](ga::IFloat& node) {
        value->fCurValue = static_cast<float>(node.GetValue(false, false));
        value->fMax = static_cast<float>(node.GetMax());
        value->fMin = static_cast<float>(node.GetMin());
        return 0;
    });
}

int XmlParse::SetFloatValue(const char* name, float value)
{
    if (!name)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IFloat>(Direction::Set, name, [&](ga::IFloat& node) {
        node.SetValue(static_cast<double>(value), true);
        return 0;
    });
}

int XmlParse::GetBoolValue(const char* name, bool* value)
{
    if (!name || !value)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IBoolean>(Direction::Get, name, [&](ga::IBoolean& node) {
        *value = node.GetValue(false, false);
        return 0;
    });
}

int XmlParse::SetBoolValue(const char* name, bool value)
{
    if (!name)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IBoolean>(Direction::Set, name, [&](ga::IBoolean& node) {
        node.SetValue(value, true);
        return 0;
    });
}

int XmlParse::GetStringValue(const char* name, TQ_VS_STRINGVALUE* value)
{
    if (!name || !value)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IString>(Direction::Get, name, [&](ga::IString& node) {
        const std::string text = node.GetValue(false, false);
        // A value longer than the field is cut, never written past it.
        const size_t copied = std::min(text.size(), sizeof value->chCurValue - 1);
        std::memcpy(value->chCurValue, text.data(), copied);
        value->chCurValue[copied] = '\0';
        value->nMaxLength = static_cast<int32_t>(node.GetMaxLength());
        return 0;
    });
}

int XmlParse::SetStringValue(const char* name, const char* value)
{
    if (!name || !value)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IString>(Direction::Set, name, [&](ga::IString& node) {
        switch (EncryptionOf(node)) {
        case Encryption::None:
            node.SetValue(value, true);
            return 0;
        case Encryption::Unsupported:
            throw Code(TQ_VS_E_SDK_NOT_SUPPORT);
        case Encryption::Md5:
            break;
        }
        char digest[kMd5TextSize];
        if (!Md5Text(value, std::strlen(value), digest))
            throw Code(TQ_VS_E_SDK_RESOURCE);
        struct Cleanse {
            char* text;
            ~Cleanse() { OXA_Crypto_Cleanse(text, kMd5TextSize); }
        } cleanse {digest};
        node.SetValue(digest, true);
        return 0;
    });
}

int XmlParse::SetCommandValue(const char* name)
{
    if (!name)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::ICommand>(Direction::Set, name, [&](ga::ICommand& node) {
        node.Execute(true);
        return 0;
    });
}

int XmlParse::GetRegisterValue(const char* name, void* buffer, uint32_t bufferSize, uint32_t* length)
{
    if (!name || !length)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IRegister>(Direction::Set, name, [&](ga::IRegister& node) {
        const auto registerLength = static_cast<uint32_t>(node.GetLength());
        *length = registerLength;
        if (!buffer)
            return Code(TQ_VS_E_SDK_PARAMETER);
        if (registerLength > bufferSize)
            return Code(TQ_VS_E_SDK_BUFFER_FULL);
        node.Get(static_cast<uint8_t*>(buffer), registerLength, false, false);
        return 0;
    });
}

int XmlParse::SetRegisterValue(const char* name, const void* data, int32_t length)
{
    if (!name || !data || length < 0)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Access<ga::IRegister>(Direction::Set, name, [&](ga::IRegister& node) {
        node.Set(static_cast<const uint8_t*>(data), static_cast<int64_t>(length), true);
        return 0;
    });
}

int XmlParse::InvalidateNodes()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_map)
        return Code(TQ_VS_E_SDK_CALLORDER);
    NodeFailure failure;
    if (RunNodeCall([&] { m_map->InvalidateNodes(); }, failure))
        return 0;
    SDK_LOG(kLogError, m_devTag, "Invalidate Node failed");
    return Code(TQ_VS_E_GC_GENERIC);
}

int XmlParse::GetEventSelectorList(EventSelectorList* list)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_map)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (!list)
        return Code(TQ_VS_E_SDK_PARAMETER);
    auto* selector = m_map->Get<ga::IEnumeration>(kEventSelector);
    if (!selector)
        return Code(TQ_VS_E_SDK_NOT_SUPPORT);
    uint32_t count = 0;
    NodeFailure failure;
    const bool ok = RunNodeCall(
        [&] {
            for (const std::string& symbolic : selector->GetSymbolics()) {
                if (count == EventSelectorList::kMaxEntries)
                    break;
                EventSelectorList::Entry& entry = list->entries[count];
                ga::IEnumEntry* node = selector->GetEntryByName(symbolic);
                // Names longer than the field are cut.
                snprintf(entry.name, sizeof entry.name, "%s", symbolic.c_str());
                entry.eventId = node ? static_cast<uint16_t>(node->GetValue()) : 0;
                ++count;
            }
        },
        failure);
    if (ok) {
        list->count = count;
        return 0;
    }
    if (failure.source == NodeFailure::Source::GenICam)
        SDK_LOG(kLogError, m_devTag, "Get Event Selector List failed, GenericException[%s]", failure.text.c_str());
    else
        SDK_LOG(kLogError, m_devTag, "Get Event Selector List failed, Other error.");
    return Code(TQ_VS_E_GC_GENERIC);
}

} // namespace tqvs
