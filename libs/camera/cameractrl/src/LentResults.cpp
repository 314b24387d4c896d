#include "LentResults.h"

#include <algorithm>

namespace cameractrl {

uint64_t LentResults::Lend(const OXA_STRUCT_RESULT_LIST& list, size_t limit)
{
    if (m_loans.size() >= limit || list.pItems == nullptr)
        return 0;
    Loan loan;
    loan.lease = ++m_lastLease;
    loan.list = list;
    m_loans.push_back(loan);
    return loan.lease;
}

bool LentResults::LetGo(const OXA_STRUCT_RESULT_LIST& list)
{
    // Lists are told apart by their items, as the camera tells them apart.
    const auto loan = std::find_if(m_loans.begin(), m_loans.end(), [&](const Loan& l) {
        return !l.letGo && list.pItems != nullptr && l.list.pItems == list.pItems;
    });
    if (loan == m_loans.end())
        return true;
    loan->letGo = true;
    return false;
}

bool LentResults::Returned(uint64_t lease, OXA_STRUCT_RESULT_LIST* giveBack)
{
    const auto loan = std::find_if(m_loans.begin(), m_loans.end(), [&](const Loan& l) { return l.lease == lease; });
    if (loan == m_loans.end())
        return false;
    const bool letGo = loan->letGo;
    *giveBack = loan->list;
    m_loans.erase(loan);
    return letGo;
}

std::vector<OXA_STRUCT_RESULT_LIST> LentResults::RecorderGone()
{
    std::vector<OXA_STRUCT_RESULT_LIST> lists;
    for (const Loan& loan : m_loans) {
        if (loan.letGo)
            lists.push_back(loan.list);
    }
    m_loans.clear();
    return lists;
}

} // namespace cameractrl
