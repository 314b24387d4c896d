// Device-file transfers of the node map: whole files or parts of them, moved
// in 1 MiB steps through the file protocol, with progress another thread may
// poll.
#include "XmlParser/XmlParse.h"
#include "SdkResult.h"

#include <algorithm>

#include "Log/SdkLog.h"
#include "XmlParser/FileAdapter.h"
#include "XmlParser/NodeFailure.h"

namespace tqvs {
namespace {

constexpr uint32_t kStep = 0x100000;

// Moves `count` bytes in 1 MiB steps, publishing the progress after each.
template <typename Step>
uint32_t MoveInSteps(uint32_t count, std::atomic<int64_t>& done, Step&& step)
{
    uint32_t moved = 0;
    while (moved < count) {
        const uint32_t piece = std::min(count - moved, kStep);
        const int64_t stepped = step(moved, piece);
        moved += static_cast<uint32_t>(stepped);
        done = moved;
        if (stepped < piece)
            break; // the camera's offset limit ends the file early
    }
    return moved;
}

} // namespace

FileAdapter& XmlParse::OpenFile(const TQ_VS_FILE_ACCESS& access, bool writing, bool& opened)
{
    if (!m_files)
        m_files = std::make_unique<FileAdapter>();
    if (!m_files->attach(m_map.get()))
        throw Code(TQ_VS_E_GC_GENERIC);
    opened = m_files->Open(access.pFileName, writing ? FileAdapter::Mode::Write : FileAdapter::Mode::Read,
                           access.nFileSize);
    return *m_files;
}

void XmlParse::ResetProgress()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_done = 0;
    m_total = 0;
    m_result = 0;
}

int XmlParse::FileAccessProgress(int64_t& done, int64_t& total) const
{
    done = m_done;
    total = m_total;
    return m_result;
}

int XmlParse::FileFailed(bool reading, const char* fileName, const NodeFailure& failure)
{
    const char* what = reading ? "Read" : "Write";
    switch (failure.source) {
    case NodeFailure::Source::GenICam:
        SDK_LOG(kLogError, m_devTag, "FileAccess %s Failed, FileName[%s], %s[%s]", what, fileName, failure.kind,
                failure.text.c_str());
        break;
    case NodeFailure::Source::SdkCode:
        if (reading)
            SDK_LOG(kLogError, m_devTag, "FileAccess Read Failed, ErrCode[0x%x]", failure.code);
        else
            SDK_LOG(kLogError, m_devTag, "FileAccess Write Failed, ErrCode[%x]", failure.code);
        break;
    case NodeFailure::Source::Unknown:
        SDK_LOG(kLogError, m_devTag, "FileAccess %s Failed, General Error", what);
        break;
    }
    return Code(failure.code);
}

int XmlParse::FileAccessRead(TQ_VS_FILE_ACCESS* access)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_map)
        return Code(TQ_VS_E_SDK_CALLORDER);
    ResetProgress();
    if (!access || !access->pFileName || !*access->pFileName)
        return m_result = Code(TQ_VS_E_SDK_PARAMETER);
    int ret = 0;
    NodeFailure failure;
    const bool ok = RunNodeCall(
        [&] {
            bool opened = false;
            FileAdapter& adapter = OpenFile(*access, false, opened);
            if (!opened) {
                ret = Code(TQ_VS_E_SDK_PARAMETER);
                return;
            }
            const uint32_t fileSize = adapter.FileSize();
            access->nFileSize = fileSize;
            // Without a buffer the call only asks for the size.
            if (!access->pBuffer || access->nBufferSize == 0) {
                ret = Code(TQ_VS_E_SDK_INPUT_BUFFER);
                return;
            }
            // An offset past the end is refused rather than wrapped around.
            if (access->nOffset > fileSize) {
                ret = Code(TQ_VS_E_SDK_PARAMETER);
                return;
            }
            const uint32_t count = std::min(fileSize - access->nOffset, access->nBufferSize);
            m_total = count;
            access->nTransferredLen = MoveInSteps(count, m_done, [&](uint32_t moved, uint32_t piece) {
                return adapter.Read(access->pBuffer + moved, int64_t(access->nOffset) + moved, piece);
            });
        },
        failure);
    if (!ok)
        ret = FileFailed(true, access->pFileName, failure);
    return m_result = ret;
}

int XmlParse::FileAccessWrite(TQ_VS_FILE_ACCESS* access)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_map)
        return Code(TQ_VS_E_SDK_CALLORDER);
    ResetProgress();
    if (!access || !access->pFileName || !*access->pFileName || !access->pBuffer || access->nBufferSize == 0
        || access->nFileSize == 0)
        return m_result = Code(TQ_VS_E_SDK_PARAMETER);
    if (access->nOffset > access->nFileSize)
        return m_result = Code(TQ_VS_E_SDK_PARAMETER);
    const uint32_t count = std::min(access->nFileSize - access->nOffset, access->nBufferSize);
    m_total = count;
    int ret = 0;
    NodeFailure failure;
    const bool ok = RunNodeCall(
        [&] {
            bool opened = false;
            FileAdapter& adapter = OpenFile(*access, true, opened);
            if (!opened) {
                ret = Code(TQ_VS_E_SDK_PARAMETER);
                return;
            }
            access->nTransferredLen = MoveInSteps(count, m_done, [&](uint32_t moved, uint32_t piece) {
                return adapter.Write(access->pBuffer + moved, int64_t(access->nOffset) + moved, piece);
            });
        },
        failure);
    if (!ok)
        ret = FileFailed(false, access->pFileName, failure);
    return m_result = ret;
}

} // namespace tqvs
