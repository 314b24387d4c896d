#pragma once
// A module's parameter panel shown against the simulated camera through the
// real control plugin, for the chain tests of the logic tools: the module
// added, the panel shown after its first read, the writes it finished counted.
#include "ControlChainFixture.h"

#include <QAction>
#include <QMenu>

#include <memory>

#include "PanelTestSupport.h"
#include "SubscribeMenu.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"

namespace chaintools {

struct ShownPanel {
    std::unique_ptr<TqLoSummaryParamWidget> panel;
    QObject receiver;
    int firstReads = 0;
    int writesDone = 0;

    static void Heard(int action, TqLoParseUIXml::Node*, void* user, TqLoControlInterface*)
    {
        if (action == TqLoParseUIXml::PARAM_ACTION_NODE_WRITE_DONE)
            ++static_cast<ShownPanel*>(user)->writesDone;
    }
    template <class Editor>
    Editor* editor() const
    {
        return panel->findChild<Editor*>();
    }
};

// The entry of a subscription menu whose reference is `reference`.
inline QAction* MenuOutput(const QMenu* menu, const QString& reference)
{
    for (QAction* module : menu ? menu->actions() : QList<QAction*>())
        for (QAction* a : module->menu() ? module->menu()->actions() : QList<QAction*>())
            if (a->data().value<ACTION_DATA>().refName == reference)
                return a;
    return nullptr;
}

class ToolPanelChain : public lotqr::chain::ControlChainFixture {
protected:
    int add(const char* kind)
    {
        const TqLoControlInterface::Module m = control()->AddModule(QString::fromLatin1(kind), 0);
        EXPECT_TRUE(control()->IsValidModule(m)) << kind << ": " << lastError();
        return m.id;
    }
    std::unique_ptr<ShownPanel> showPanel(int moduleId, int width)
    {
        auto p = std::make_unique<ShownPanel>();
        p->panel = std::make_unique<TqLoSummaryParamWidget>(control(), moduleId, true);
        ShownPanel* raw = p.get();
        QObject::connect(p->panel.get(), &TqLoSummaryParamWidget::sigUpdated, &p->receiver,
                         [raw](TqLoParseUIXml::Node* n) { raw->firstReads += n ? 0 : 1; }, Qt::QueuedConnection);
        p->panel->resize(width, 800);
        p->panel->show();
        EXPECT_TRUE(paneltest::WaitFor([raw] { return raw->firstReads == 1; }));
        p->panel->SetActionCallback(&ShownPanel::Heard, raw);
        return p;
    }
};

} // namespace chaintools
