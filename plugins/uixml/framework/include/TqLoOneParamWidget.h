#pragma once
// The base of every parameter editor: one node shown as one row of a group
// box. The row is a name (or title) label, the value control, rows below it
// and an optional note; the subclasses fill the hooks that InitWidget calls.
// Editors never talk to the camera: they change their node's value and
// report with sigAction; refreshes set the controls without reporting.
#include <QVector>

#include "TqLoResultRecords.h"
#include "ZEVCustomWidget.h"

class QBoxLayout;
class ZEVCustomLabel;

namespace TqLoParseUIXml {
class Node;
}

class TqLoOneParamWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // bDarkStyle: only its low byte counts.
    TqLoOneParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);

    // Hooks, in the order the panel and InitWidget know them.
    virtual void SetParamEnabled(bool bEnable);
    // Shows the node: texts, visibility, enabled state (and the subclass's control).
    virtual void UpdateWidget();
    // The node or one of its children.
    virtual bool ContainsNode(TqLoParseUIXml::Node* pNode);
    virtual TqLoParseUIXml::Node* FindNode(const QString& strParamName);
    virtual void OnNodeRead() {}
    virtual void OnNodeWritten() {}
    virtual bool IsLocked();
    virtual void ActivateDefaultRoi() {}
    virtual QWidget* GetCodeWindow() { return nullptr; }
    virtual void SetModuleResult(const QVector<DISPLAY_ITEM>& items) {}
    virtual bool HasNameLabel() { return true; }
    // Adds the value control(s) to the row; the row height they need.
    virtual int CreateValueControl(QBoxLayout* row) { return 0; }
    virtual void AddExtraLayout(QBoxLayout* column) {}
    // Adds rows below the main row; their height.
    virtual int CreateExtraControls(QBoxLayout* column) { return 0; }
    // False when AddExtraLayout and CreateExtraControls add nothing for this
    // node: without a note the row is then laid out with no column around it.
    virtual bool MayAddRowsBelow() { return true; }
    virtual int CreateNoteLabel(QBoxLayout* column);
    virtual void AfterInit() {}
    // The editor was hidden (not by minimising the main window).
    virtual void OnHidden() {}
    virtual void RetranslateUi();

    // Builds the row from the hooks; once, after SetMainWindow.
    void InitWidget();
    TqLoParseUIXml::Node* GetNode() const { return pNode; }
    static int RowHeight() { return 32; }
    void SetMainWindow(QWidget* pMainWindow) { this->pMainWindow = pMainWindow; }

signals:
    void sigAction(int nAction, TqLoParseUIXml::Node* pNode);

protected:
    // setEnabled; a row disabled before it was ever shown marks its widgets
    // without telling each of them (the row itself is told). A widget below
    // the row that reacts to being disabled is disabled by the row before
    // (as the region rows' draw buttons are).
    void ApplyEnabled(bool bEnable);
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The user interface shows its Chinese texts.
    static bool IsChinese();

    bool bDarkStyle;
    bool bParamEnabled = true;
    QWidget* pMainWindow = nullptr;
    TqLoParseUIXml::Node* pNode;
    ZEVCustomLabel* pNameLabel = nullptr;
    ZEVCustomLabel* pNoteLabel = nullptr;
};
