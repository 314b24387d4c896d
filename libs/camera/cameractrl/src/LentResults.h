#pragma once
// The camera's result lists that the grab loop lends to the recorder, so that
// the recorder writes a frame's bytes where the camera keeps them rather than
// a copy. A list goes back to the camera once both the grab loop and the
// recorder have let it go.
//
// The camera hands out at most as many frames as it keeps result buffers.
// The grab loop holds its current frame while it fetches the next, so with
// `limit` = buffers - 2 lent at most, a buffer is always free for the next
// frame however slowly the recorder writes; a frame beyond is copied.
//
// Grab thread only, and teardown once that thread has ended.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "OxaCamDefine.h"

namespace cameractrl {

// Result buffers the grab loop asks for beyond its own two, to lend: one
// for the frame the recorder writes and one for the frame that comes
// meanwhile, so that the worker takes the two at one wake.
constexpr unsigned int kResultBuffersToLend = 2;

class LentResults {
public:
    // A lease (never 0) on `list` for the recorder, or 0 when `limit` are lent.
    uint64_t Lend(const OXA_STRUCT_RESULT_LIST& list, size_t limit);
    // The grab loop is done with `list`: true when it goes back to the camera
    // now (never lent, or returned already), false while the recorder has it.
    bool LetGo(const OXA_STRUCT_RESULT_LIST& list);
    // The recorder returned `lease`: true, with the list in `giveBack`, when
    // the grab loop had let it go.
    bool Returned(uint64_t lease, OXA_STRUCT_RESULT_LIST* giveBack);
    // The recorder is gone, and its leases with it: the lists the grab loop
    // had let go, to give back now; the others are the grab loop's alone.
    std::vector<OXA_STRUCT_RESULT_LIST> RecorderGone();
    // Leases not yet returned.
    size_t Lent() const { return m_loans.size(); }

private:
    struct Loan {
        uint64_t lease = 0;
        OXA_STRUCT_RESULT_LIST list{};
        bool letGo = false;
    };
    std::vector<Loan> m_loans;
    uint64_t m_lastLease = 0;
};

} // namespace cameractrl
