#pragma once
// The registry of control objects lives for the whole process: a case that
// gives back every object it holds leaves none to the case after it.
#include "TqLoControlManager.h"

namespace lotqr::test {

inline void ReleaseEveryControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    for (int id : registry->GetControlIDs())
        registry->ReleaseControlByID(id);
}

} // namespace lotqr::test
