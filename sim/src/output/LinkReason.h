#pragma once
// Why a communication module's endpoint sends nothing: in English for the
// log and both status texts of the module's run result ("SINGLE_rst_string_en"
// and "_cn"). System error texts stay as the system words them.
#include <string>

namespace camsim {

struct LinkReason {
    std::string en;
    std::string cn;

    bool empty() const { return en.empty(); }
    bool operator==(const LinkReason& other) const { return en == other.en && cn == other.cn; }
    bool operator!=(const LinkReason& other) const { return !(*this == other); }
};

} // namespace camsim
