#pragma once
// The tool list with results, in its least form: the scheme's tools by
// name, with each tool's last result while running. The run page passes 1
// (no drag and drop), the edit page 0.
#include "ToolNameListWidget.h"

class ToolItemListWidget : public ToolNameListWidget
{
    Q_OBJECT
public:
    ToolItemListWidget(int value, QWidget* parent = nullptr) : ToolNameListWidget(parent) { Q_UNUSED(value); }
};
