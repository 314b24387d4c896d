#include "device/ZipWriter.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <zip.h>

namespace camsim {

std::vector<uint8_t> zipSingleFile(const std::string& scratchPath, const std::string& entryName,
                                   const std::string& content)
{
    zipFile zf = zipOpen64(scratchPath.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return {};
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip64(zf, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0) == ZIP_OK
        && zipWriteInFileInZip(zf, content.data(), unsigned(content.size())) == ZIP_OK
        && zipCloseFileInZip(zf) == ZIP_OK;
    ok = zipClose(zf, nullptr) == ZIP_OK && ok;
    if (!ok)
        return {};
    std::ifstream in(scratchPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

} // namespace camsim
