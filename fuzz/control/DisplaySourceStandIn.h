#pragma once
// The control object's side of the result parser for fuzz targets: every
// module's display description is the same text.
#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "TqLoDisplaySource.h"

class DisplaySourceStandIn : public TqLoDisplaySource {
public:
    explicit DisplaySourceStandIn(QByteArray description) : m_description(std::move(description)) {}

    std::unique_lock<std::recursive_mutex> HoldFileSelection() override
    {
        return std::unique_lock<std::recursive_mutex>(m_selection);
    }
    bool ReadModuleDisplayJson(const char*, char* buffer, uint32_t size, uint32_t* length) override
    {
        const uint32_t copied = std::min<uint32_t>(size, uint32_t(m_description.size()));
        std::memcpy(buffer, m_description.constData(), copied);
        *length = uint32_t(m_description.size()); // the file's size, as the camera reports it
        return true;
    }
    QString GetLastErrorString() override { return {}; }
    unsigned GetLastErrorCode() override { return 0; }

private:
    QByteArray m_description;
    std::recursive_mutex m_selection;
};
