#include "SchemeNameDialogs.h"

#include <QLineEdit>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include "TqLoLabelEdit.h"

SchemeNameDialog::SchemeNameDialog(const QString& title, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_title(title)
{
}

bool SchemeNameDialog::InitUi()
{
    cTitleBar()->cSetTitleText(m_title);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_edit = new QLineEdit(body);
    m_edit->setValidator(new QRegExpValidator(QRegExp(TqLoLabelEdit::NamePattern()), m_edit));
    layout->addWidget(m_edit);
    cSetCentralWidget(body);
    return true;
}

void SchemeNameDialog::SetSchemeName(const QString& name)
{
    if (m_edit)
        m_edit->setText(name);
}

QString SchemeNameDialog::GetSchemeName() const
{
    return m_edit ? m_edit->text() : QString();
}

void SchemeNameDialog::cOnOKClicked()
{
    const QString name = GetSchemeName();
    if (name.isEmpty() || name == QStringLiteral("Untitled") || m_existing.contains(name))
        return;
    ZEVCustomMainWindow::cOnOKClicked();
}

SchemeNamingWidget::SchemeNamingWidget(QWidget* parent) : SchemeNameDialog(tr("New Project"), parent) {}

SchemeSaveAsWidget::SchemeSaveAsWidget(QWidget* parent) : SchemeNameDialog(tr("Save As"), parent) {}
