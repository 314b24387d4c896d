#include "DeviceFilter.h"

#include <algorithm>
#include <utility>

#include "CameraRecordFields.h"

namespace devicesenum {

namespace {

// The first and second group's texts of a record.
std::pair<std::string, std::string> FilterTexts(const OXA_STRUCT_CAMERA_INFO& info, bool genTLEnumerator)
{
    const std::string model = BoundedText(info.chModelName);
    if (genTLEnumerator && info.nTLayerType == OXA_TLAYER_GENTL)
        return {model, SpecialText(info, OXA_GENTL_POS_FILTER_TEXT, OXA_GENTL_LEN_FILTER_TEXT)};
    switch (info.nTLayerType) {
    case OXA_TLAYER_GIGE:
        return {SpecialText(info, OXA_GIGE_POS_MANUFACTURER, OXA_GIGE_LEN_MANUFACTURER), model};
    case OXA_TLAYER_VS: return {BoundedText(info.SpecialInfo.stVsInfo.chManufacturerName), model};
    case OXA_TLAYER_USB: return {SpecialText(info, OXA_USB_POS_FILTER_TEXT, OXA_USB_LEN_FILTER_TEXT), model};
    case OXA_TLAYER_CAMERALINK:
        return {SpecialText(info, OXA_CAMERALINK_POS_FILTER_TEXT, OXA_CAMERALINK_LEN_FILTER_TEXT), model};
    default: return {};
    }
}

} // namespace

bool DeviceFilter::Group::Passes(const std::string& text) const
{
    const auto listed = [&text](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    switch (mode) {
    case OXA_DEVICESENUM_FILTER_OFF: return true;
    case OXA_DEVICESENUM_FILTER_INCLUDE: return include.empty() || listed(include);
    case OXA_DEVICESENUM_FILTER_EXCLUDE: return !listed(exclude);
    default: return false;
    }
}

void DeviceFilter::Add(const OXA_DEVICESENUM_FILTER& filter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_first.mode = filter.nFirstMode;
    m_first.include.push_back(BoundedText(filter.chFirstInclude));
    m_first.exclude.push_back(BoundedText(filter.chFirstExclude));
    m_second.mode = filter.nSecondMode;
    m_second.include.push_back(BoundedText(filter.chSecondInclude));
    m_second.exclude.push_back(BoundedText(filter.chSecondExclude));
}

bool DeviceFilter::Passes(const OXA_STRUCT_CAMERA_INFO& info, bool genTLEnumerator) const
{
    const auto texts = FilterTexts(info, genTLEnumerator);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_first.Passes(texts.first) && m_second.Passes(texts.second);
}

} // namespace devicesenum
