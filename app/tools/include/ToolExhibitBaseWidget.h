#pragma once
// Base of the run list's cards: one tool of the current scheme with its
// last result. Concrete cards build themselves through the Init chain
// (their constructors throw std::bad_alloc when it fails) and take results
// by module id; a branch card hands its sub-tools' results on.
#include <QSize>

#include "ITqLoListen.h"
#include "TqLoResultRecords.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomWidget.h"

class ToolExhibitBaseWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    ToolExhibitBaseWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent);
    ~ToolExhibitBaseWidget() override;

    virtual void SetSelected(bool selected);
    virtual QSize ItemSizeHint() = 0;
    // Applies the record when nModuleID names this card (or, on a branch
    // card, one of its sub-cards).
    virtual void SetRunResult(const MODULE_RESULT& record, int nModuleID) = 0;
    virtual void Reset() = 0;
    // Shows a result that came while the card was scrolled out of the list's
    // view (such a card keeps its results and draws them only when seen).
    virtual void ShowPendingResult() {}

    int GetModuleId() const { return toolInfo.nModuleID; }
    const TqLoToolBox::BaseToolInfo& GetToolInfo() const { return toolInfo; }
    const MODULE_RESULT& GetLastResult() const { return lastResult; }
    bool IsSelected() const { return bSelected; }

    void notify(int msg, void* arg) override;

signals:
    void SigOpenToolEditWidget();
    void SigOKRange(int nMin, int nMax, bool bPercent);
    void SigUpdate();
    void SigSetTestResult();
    void SigEditTool(int nToolID);
    void SigSizeHinChanged();

protected:
    virtual bool InitUi() = 0;
    virtual bool InitLayout() = 0;
    virtual bool InitConnect() = 0;
    virtual bool InitData() = 0;
    virtual void OnInitFailed() {}
    virtual void UpdateView() = 0;

    // The chain, then UpdateView; false (after OnInitFailed) at the first
    // step that fails.
    bool Init();
    // The name line: custom name, else the display name in the widget
    // library's language, then the module id.
    QString TitleText() const;
    void changeEvent(QEvent* event) override;

    bool bSelected = false;
    int nOkNum = 0;
    int nNgNum = 0;
    TqLoToolBox::BaseToolInfo toolInfo;
    MODULE_RESULT lastResult;
};
