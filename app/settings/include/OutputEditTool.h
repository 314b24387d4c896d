#pragma once
// The tool results output's editor of the "format" module, in its least
// form until the format editor lands: the output editor frame titled
// "Tool Results" with an empty content, and the row's state.
#include "OutputBaseWidget.h"

class OutputEditTool : public OutputBaseWidget
{
    Q_OBJECT
public:
    explicit OutputEditTool(QWidget* parent = nullptr);

    // No camera 0; a test run's 2 or 3; else 1 when "format" is complete.
    int GetOutputState();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
};
