#pragma once
// The run page's statistics list, in its least form: the scheme's tools by
// name, with each tool's last result while running.
#include "ToolNameListWidget.h"

class ToolListWidget : public ToolNameListWidget
{
    Q_OBJECT
public:
    explicit ToolListWidget(QWidget* parent = nullptr) : ToolNameListWidget(parent) {}
};
