#pragma once
// Values of nodes that carry a whole editing document.
#include "TqLoLogicValues.h"
#include "TqLoTrainingValues.h"
