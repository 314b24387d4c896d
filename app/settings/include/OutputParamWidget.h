#pragma once
// The IO output ("iomodule") and image saving ("saveimage") editor: the
// output editor frame around the module's parameter panel, which reads and
// writes the module's parameters itself.
#include "OutputBaseWidget.h"

class ZEVCustomWidget;

class OutputParamWidget : public OutputBaseWidget
{
    Q_OBJECT
public:
    OutputParamWidget(QWidget* parent, const QString& moduleName);
    ~OutputParamWidget() override;

    // No camera 0; a test run's 2 or 3; else 1 when the module is complete.
    int GetOutputState();

    int ModuleId() const { return m_moduleId; }
    ZEVCustomWidget* Panel() const { return m_panel; }

protected:
    void changeEvent(QEvent* event) override;
    bool WritesAsEdited() const override { return true; }

private:
    void InitPanel();
    void RetranslateUi();

    QString m_moduleName;
    int m_moduleId = -1;
    ZEVCustomWidget* m_panel = nullptr;
};
