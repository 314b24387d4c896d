#include "SchemeEditWidget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

SchemeEditWidget::SchemeEditWidget(QWidget* parent) : QWidget(parent), m_hint(new QLabel(this))
{
    setFixedWidth(494);
    auto* layout = new QVBoxLayout(this);
    m_hint->setText(tr("Edit Project"));
    m_hint->setStyleSheet(QStringLiteral("color:#EBEBEB;font-size:16px;"));
    layout->addWidget(m_hint, 0, Qt::AlignTop);
}

void SchemeEditWidget::BeginEdit(bool checkBaseImage)
{
    m_step = 0;
    m_hasBaseImage = false;
    if (!checkBaseImage)
        return;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    m_hasBaseImage = control && control->CheckBaseImageExist();
}
