#include "ZEVCustomFolderSelectWidget.h"

#include <QDir>
#include <QHBoxLayout>

#include "ZEVCustom.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"

ZEVCustomFolderSelectWidget::ZEVCustomFolderSelectWidget(QWidget* parent)
    : ZEVCustomWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new ZEVCustomLineEdit(this);
    m_edit->setReadOnly(true);
    m_edit->cSetEnableIntoSelected(false);
    m_edit->cSetEnableSearchButton(true);
    m_edit->cSearchButton()->setIcon(QIcon(QStringLiteral(":/ZevWidgets/Icons/folder.svg")));
    layout->addWidget(m_edit);
    connect(m_edit, &ZEVCustomLineEdit::cSigSearchClicked, this, &ZEVCustomFolderSelectWidget::onSearchClicked);
}

void ZEVCustomFolderSelectWidget::cSetFolder(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (shown == m_edit->text())
        return;
    m_edit->setText(shown);
    m_edit->setToolTip(shown);
    emit cSigFolderChanged(folder);
}

QString ZEVCustomFolderSelectWidget::cFolder() const
{
    return QDir::fromNativeSeparators(m_edit->text());
}

void ZEVCustomFolderSelectWidget::onSearchClicked()
{
    emit cSigSearchClicked();
    if (!m_selfBrowse)
        return;
    const QString chosen = ZEVCustom::getExistingDirectory(this, m_caption, cFolder());
    if (!chosen.isEmpty())
        cSetFolder(chosen);
}
