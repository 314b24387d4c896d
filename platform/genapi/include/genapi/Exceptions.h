#pragma once
// The failure kinds of the node map. Everything the node map throws itself is
// a GenericException; a port's own exception passes through untouched.
#include <stdexcept>
#include <string>

namespace lotqr::genapi {

class GenericException : public std::runtime_error {
public:
    explicit GenericException(const std::string& description) : std::runtime_error(description) {}
    const char* GetDescription() const noexcept { return what(); }
};

#define LOTQR_GENAPI_EXCEPTION(Kind)                                                  \
    class Kind : public GenericException {                                           \
    public:                                                                          \
        explicit Kind(const std::string& description) : GenericException(description) {} \
    };

// An argument the call cannot use (wrong buffer size, unknown entry, ...).
LOTQR_GENAPI_EXCEPTION(InvalidArgumentException)
// A value outside the node's minimum, maximum or increment, or the register's width.
LOTQR_GENAPI_EXCEPTION(OutOfRangeException)
// A description that is malformed or names nodes that do not exist.
LOTQR_GENAPI_EXCEPTION(PropertyException)
// Anything that goes wrong while running: unreadable XML or zip, division by zero.
LOTQR_GENAPI_EXCEPTION(RuntimeException)
// A misuse of the node map: second load, cyclic references, runaway nesting.
LOTQR_GENAPI_EXCEPTION(LogicalErrorException)
// A read of a node that is not readable or a write of one that is not writable.
LOTQR_GENAPI_EXCEPTION(AccessException)
// A port that did not answer in time.
LOTQR_GENAPI_EXCEPTION(TimeoutException)
// A node used as a kind it is not.
LOTQR_GENAPI_EXCEPTION(DynamicCastException)

#undef LOTQR_GENAPI_EXCEPTION

} // namespace lotqr::genapi
