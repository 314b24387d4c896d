#include "BranchBaseImgInstance.h"

BranchBaseImgInstance* BranchBaseImgInstance::GetInstance()
{
    static BranchBaseImgInstance instance;
    return &instance;
}

void BranchBaseImgInstance::SetCallback(ToolBoxActionCallback fn, void* user)
{
    m_callback = fn;
    m_user = user;
}
