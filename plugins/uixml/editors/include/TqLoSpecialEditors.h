#pragma once
// Editors of the special kinds (regions, images, lights, focus, colours,
// models, sub-sources). Each is a plain row under its own name until it gets
// the controls of its kind; the factory makes them already.
#include "TqLoOneParamWidget.h"

#define TQLO_PLAIN_ROW(Name)                                                                                          \
    class Name : public TqLoOneParamWidget                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        using TqLoOneParamWidget::TqLoOneParamWidget;                                                                  \
    }

TQLO_PLAIN_ROW(TqLoOcrModelParamWidget);

#undef TQLO_PLAIN_ROW
