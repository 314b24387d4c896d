#include "OutputMainWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLabel.h"

namespace {

struct OutputModule {
    const char* module;
    const char* name;
};

const OutputModule kOutputs[] = {
    {"format", QT_TRANSLATE_NOOP("OutputMainWidget", "Tool results output")},
    {"iomodule", QT_TRANSLATE_NOOP("OutputMainWidget", "IO output")},
    {"saveimage", QT_TRANSLATE_NOOP("OutputMainWidget", "Image saving")},
};

} // namespace

OutputMainWidget::OutputMainWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 0);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    for (int row = 0; row < ROW_COUNT; ++row) {
        m_names[row] = new ZEVCustomLabel(this);
        m_states[row] = new ZEVCustomLabel(this);
        m_names[row]->cSetFontColor(QStringLiteral("#E1E1E1"));
        m_states[row]->cSetFontColor(QStringLiteral("#999999"));
        grid->addWidget(m_names[row], row, 0);
        grid->addWidget(m_states[row], row, 1);
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch();
    Retranslate();
}

void OutputMainWidget::LoadOutputState()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    for (int row = 0; row < ROW_COUNT; ++row) {
        m_rowStates[row] = STATE_UNKNOWN;
        if (!control)
            continue;
        const QString module = QLatin1String(kOutputs[row].module);
        if (!control->IsValidModule(control->FindModuleByName(module))) {
            m_rowStates[row] = STATE_NONE;
            continue;
        }
        bool complete = false;
        m_rowStates[row] = control->GetModuleIntegrity(module, &complete) && complete ? STATE_FINISHED
                                                                                      : STATE_UNFINISHED;
    }
    Retranslate();
}

QString OutputMainWidget::StateText(int row) const
{
    if (row < 0 || row >= ROW_COUNT)
        return QString();
    switch (m_rowStates[row]) {
    case STATE_NONE:
        return tr("None");
    case STATE_UNFINISHED:
        return tr("Unfinished");
    case STATE_FINISHED:
        return tr("Finished");
    default:
        return QStringLiteral("-");
    }
}

void OutputMainWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    ZEVCustomWidget::changeEvent(event);
}

void OutputMainWidget::Retranslate()
{
    for (int row = 0; row < ROW_COUNT; ++row) {
        m_names[row]->setText(tr(kOutputs[row].name));
        m_states[row]->setText(StateText(row));
    }
}
