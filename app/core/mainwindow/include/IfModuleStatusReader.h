#pragma once
// Reads the status of every branch tool ("ifmodule") of the camera's current
// scheme. Selecting each tool leaves the camera's current module on the last one.
#include "IfModuleStatus.h"

class ITqLoToolBoxInterface;
class TqLoControlInterface;

IfModuleStatusMap ReadIfModuleStatuses(ITqLoToolBoxInterface& toolBox, TqLoControlInterface& control);
