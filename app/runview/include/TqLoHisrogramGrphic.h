#pragma once
// The preview's two histogram windows over its image view: a tool's
// histogram node is shown in window 1 or 2 by its index, and the windows
// are closed, enabled and hidden together.
#include <QObject>

class TqLoInterTitleHisrogramWidget;
class QWidget;
class ZEVCustomWidget;
namespace TqLoParseUIXml {
class Node;
}

class TqLoHisrogramGrphic : public QObject
{
public:
    // host: the image view; the windows are its children.
    explicit TqLoHisrogramGrphic(QWidget* host);

    void ShowHistogram(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node);
    // Closes the window showing the node without telling its panel; a null
    // node hides both.
    void CloseHistogram(TqLoParseUIXml::Node* node);
    void SetPanelsEnabled(bool enabled);
    // Closes both, each telling its panel when it was shown.
    void HideAll();

    TqLoInterTitleHisrogramWidget* Panel(int index) const { return index == 0 ? m_panel0 : m_panel1; }

private:
    TqLoInterTitleHisrogramWidget* m_panel0 = nullptr;
    TqLoInterTitleHisrogramWidget* m_panel1 = nullptr;
};
