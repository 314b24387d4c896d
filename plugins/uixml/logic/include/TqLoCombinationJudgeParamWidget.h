#pragma once
// The editor of a combination judgement (kind 37): an "Edit" button over a
// summary table, a row per entry with its condition lines and its result.
// The button opens the edit dialog on a copy of the table; a confirmed
// dialog replaces the node's document and reports it for the panel to write.
#include <QMap>
#include <QStringList>

#include "TqLoCombinationJudgeData.h"
#include "TqLoOneParamWidget.h"

class QTextBrowser;
class ZEVCustomPushButton;
class ZEVCustomTableWidget;

// The summary lines of an entry: "<k>.<reference><low>-<high>" per pair
// that has a condition, the reference in the language shown.
QStringList CombinationJudgeLine(const QList<SubSourceItem>& conditions, const RangeAndResult& entry);

class TqLoCombinationJudgeParamWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 36;

    TqLoCombinationJudgeParamWidget(const QMap<QString, QStringList>* translationMap, TqLoParseUIXml::Node* pNode,
                                    int bDarkStyle, QWidget* pParent);

    bool HasNameLabel() override { return false; }
    int CreateExtraControls(QBoxLayout* column) override;
    void RetranslateUi() override;

    const CombinationJudgeData& Data() const { return data; }
    ZEVCustomPushButton* EditButton() const { return editButton; }
    ZEVCustomTableWidget* JudgeTable() const { return judgeTable; }

public slots:
    void OnEditBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool ReloadFromValue();
    void ClearTable();
    void FillTable();
    int InsertTableRow(int row, const QStringList& lines, const QString& result);
    QTextBrowser* CreateCellBrowser(int widthLimit, const QStringList& lines, int* height);
    void WriteToValue();

    ZEVCustomPushButton* editButton = nullptr;
    ZEVCustomTableWidget* judgeTable = nullptr;
    const QMap<QString, QStringList>* translationMap;
    CombinationJudgeData data;
};
