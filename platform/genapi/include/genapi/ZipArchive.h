#pragma once
// The first member of a zip archive held in memory.
#include <cstddef>
#include <string>

namespace lotqr::genapi {

// Throws RuntimeException for data that is no zip, an empty archive, a
// damaged member or one that unpacks to more than maxSize bytes.
std::string UnzipFirstMember(const void* data, size_t length, size_t maxSize);

} // namespace lotqr::genapi
