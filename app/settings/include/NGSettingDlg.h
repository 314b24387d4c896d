#pragma once
// "Settings" of the output format: the failure prompt the camera sends in
// place of a text it could not build, and whether it does. Reads and writes
// the current camera itself, on its own OK.
#include "ZEVCustomMainWindow.h"

class ZEVCustomCheckBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;

class NGSettingDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit NGSettingDlg(QWidget* parent = nullptr);

    // The parts, for tests.
    ZEVCustomCheckBox* EnableCheck() const { return m_enableCheck; }
    ZEVCustomLineEdit* TextEdit() const { return m_textEdit; }

public slots:
    void cOnOKClicked() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitUi();
    void RetranslateUi();

    ZEVCustomLabel* m_enableLabel = nullptr;
    ZEVCustomCheckBox* m_enableCheck = nullptr;
    ZEVCustomLabel* m_textLabel = nullptr;
    ZEVCustomLineEdit* m_textEdit = nullptr;
};
