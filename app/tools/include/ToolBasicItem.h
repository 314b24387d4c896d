#pragma once
// Base of the edit-style tool cards: one tool of the current scheme, its
// last run result as a result text and an OK-range text, the edit flow
// that opens the tool's parameter dialog, the card's mouse handling and the
// re-reading of the tool's name and OK limits when the current module's
// information changes. Concrete cards register on the bus and paint.
#include <QRect>
#include <QSize>
#include <QString>

#include "ITqLoListen.h"
#include "ToolCardTypes.h"
#include "TqLoResultRecords.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomWidget.h"

class ToolBasicItem : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    ToolBasicItem(TqLoToolBox::BaseToolInfo info, QWidget* parent, int cardFlags);
    ~ToolBasicItem() override;

    virtual void SetRunResult(const MODULE_RESULT& result);
    // Removes the card's sub-tools from the scheme; a plain card has none.
    virtual void RemoveAllSubTools() {}
    virtual void SetSelected(bool selected);
    virtual void Reset();
    virtual QSize ItemSizeHint();

    TqLoToolBox::BaseToolInfo GetToolInfo() const { return toolInfo; }
    const MODULE_RESULT& GetLastResult() const { return runResult; }
    int GetCardFlags() const { return nCardFlags; }
    int GetModuleId() const { return toolInfo.nModuleID; }
    int GetParentModuleId() const { return toolInfo.nParentModuleID; }
    QString GetModuleName() const { return toolInfo.strModuleName; }
    bool IsSelected() const { return bSelected; }
    bool IsEditLocked() const { return bEditLocked; }
    QString ResultText() const { return strResult; }
    QString RangeText() const { return strRange; }
    // The range text as last painted: elided where the card is too narrow.
    QString ShownRangeText() const { return strRangeShown; }
    int ResultState() const { return nResultState; }

    // Opens the tool's parameter dialog; bNew right after the tool was added.
    void OpenEdit(bool bNew);
    QString FormatMeasureRange() const;
    // Custom name, else the display name in the widget library's language,
    // then the module id.
    QString ToolTitle() const;

    void notify(int msg, void* arg) override;

signals:
    void SigUpdate();
    void SigSizeChanged();
    void SigSelectItem();

public slots:
    void OnBtnEditClicked() { OpenEdit(false); }
    void OnUpdate() { update(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void ReadLimits();

    bool bEditBtnPressed = false;
    bool bSelected = false;
    bool bEditLocked = false;
    QString strResult;
    QString strRange;
    QRect rcEditBtn;
    int nEditBtnState = 0;
    TqLoToolBox::BaseToolInfo toolInfo;
    MODULE_RESULT runResult;
    int nCardFlags = 0;
    int nResultState = -1;
    int nLimitLow = 0;
    int nLimitHigh = 0;
    float fLimitLow = 0;
    float fLimitHigh = 0;
    int nStatisticType = STATISTIC_NONE;
    QRect rcName;
    bool bNameElided = false;
    QRect rcRange;
    QString strRangeShown;
};
