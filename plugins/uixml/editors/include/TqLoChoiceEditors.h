#pragma once
// Editors that hand a choice to the panel rather than edit a number: the
// sub-source (another tool's output, from the camera's subscription menu),
// the combo-button list with its "IO Setting" entry, the range-addless
// buttons that each trigger a sub-node, and the histogram toggle.
#include "TqLoOneParamWidget.h"

class QAction;
class ZEVCustomComboBox;
class ZEVCustomLineEdit;
class ZEVCustomMenu;
class ZEVCustomPushButton;

namespace TqLoParseUIXml {
class EnumParamValue;
class HistDataParamValue;
} // namespace TqLoParseUIXml

class TqLoSubSourceParamWidget : public TqLoOneParamWidget
{
public:
    TqLoSubSourceParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void RetranslateUi() override;

    void OnSourceChosen(QAction* action);
    ZEVCustomLineEdit* LineEdit() const { return pLineEdit; }
    ZEVCustomMenu* Menu() const { return pMenu; }
    // The reference text as the line edit shows it in the current language.
    static QString DisplayText(const QString& reference, bool bChinese);

private:
    void ShowSourceMenu();

    ZEVCustomLineEdit* pLineEdit = nullptr;
    QString strMenuStyle;
    ZEVCustomMenu* pMenu;
};

class TqLoComboButtonParamWidget : public TqLoOneParamWidget
{
public:
    TqLoComboButtonParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void RetranslateUi() override;

    ZEVCustomComboBox* List() const { return pList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnIndexChosen(int index);
    void Connect(bool bConnect);

    ZEVCustomComboBox* pList = nullptr;
    TqLoParseUIXml::EnumParamValue* pEnumValue;
};

class TqLoRangeAddlessParamWidget : public TqLoOneParamWidget
{
public:
    TqLoRangeAddlessParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }

private:
    void OnRangeButtonClicked(ZEVCustomPushButton* button);

    TqLoParseUIXml::Node* pSubNodes[3] = {nullptr, nullptr, nullptr};
};

class TqLoHistEditParamWidget : public TqLoOneParamWidget
{
public:
    TqLoHistEditParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    ~TqLoHistEditParamWidget() override;
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void OnNodeRead() override;
    void OnHidden() override;
    void RetranslateUi() override;

    bool IsShown() const { return bShown; }
    ZEVCustomPushButton* Button() const { return pButton; }

    // The live histogram editors' count: the index a new one takes.
    static int AcquireHistogramIndex();
    static void ReleaseHistogramIndex();
    static int HistogramEditorCount();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnToggleHistogram();
    void ShowState();

    bool bShown = true;
    ZEVCustomPushButton* pButton = nullptr;
    TqLoParseUIXml::HistDataParamValue* pHistValue;
};
