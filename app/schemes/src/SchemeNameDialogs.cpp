#include "SchemeNameDialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegExpValidator>

#include "SchemeLook.h"
#include "SchemeNames.h"
#include "TqLoLabelEdit.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"

namespace {
}

// --- SchemeNameDialog -------------------------------------------------------------

SchemeNameDialog::SchemeNameDialog(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cEnableDefualtShadow(true);
    setWindowModality(Qt::WindowModal);
}

bool SchemeNameDialog::InitUi()
{
    if (m_edit)
        return true;
    auto* body = SchemeLook::MakeBody(this);
    body->setFixedSize(418, 169);
    m_label = new ZEVCustomLabel(body);
    m_label->setFixedWidth(120);
    m_label->cSetFontSize(14);
    m_label->cSetFontColor(SchemeLook::kLabelText);
    m_edit = new ZEVCustomLineEdit(body, 2);
    m_edit->setFixedSize(234, 26);
    m_edit->setValidator(new QRegExpValidator(
        QRegExp(TqLoLabelEdit::NamePattern(), Qt::CaseSensitive, QRegExp::RegExp), m_edit));
    m_row = new QHBoxLayout(body);
    m_row->addSpacing(20);
    m_row->addWidget(m_label);
    m_row->addWidget(m_edit);
    m_row->addStretch();
    cSetCentralWidget(body);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetEnableButtonBar(true);
    cSetButtons(OkButton | CancelButton);
    cSetStrechEdges(0);
    if (!m_givenName.isEmpty() && m_edit->text().isEmpty())
        m_edit->setText(m_givenName);
    RetranslateUi();
    return true;
}

void SchemeNameDialog::SetGivenName(const QString& name, const QString& text)
{
    m_givenName = name;
    if (m_edit)
        m_edit->setText(text);
}

void SchemeNameDialog::SetSchemeName(const QString& name)
{
    SetGivenName(name, name);
}

QString SchemeNameDialog::GetSchemeName() const
{
    return m_edit ? m_edit->text() : QString();
}

bool SchemeNameDialog::TooLong(const QString& name)
{
    return name.toUtf8().size() > SchemeNames::kMaxBytes;
}

bool SchemeNameDialog::IsUntitled(const QString& name)
{
    return name == SchemeNames::Untitled();
}

void SchemeNameDialog::cOnOKClicked()
{
    const QString name = GetSchemeName();
    const QString refusal = Refusal(name);
    if (!refusal.isEmpty()) {
        ZEVCustomMessageBox::error(this, refusal, tr("Prompt"));
        return;
    }
    Accepted(name);
    ZEVCustomMainWindow::cOnOKClicked();
}

void SchemeNameDialog::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    // Its text is selected as it takes the keyboard.
    if (m_edit)
        m_edit->setFocus(Qt::OtherFocusReason);
}

void SchemeNameDialog::keyPressEvent(QKeyEvent* event)
{
    // Return runs the checks once; the base handling would press OK again.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cOnOKClicked();
        event->accept();
        return;
    }
    ZEVCustomMainWindow::keyPressEvent(event);
}

void SchemeNameDialog::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void SchemeNameDialog::RetranslateUi()
{
    if (!m_label)
        return;
    m_label->setText(tr("Project Name"));
    cTitleBar()->cSetTitleText(Title());
}

// --- SchemeCopyWidget ---------------------------------------------------------------

SchemeCopyWidget::SchemeCopyWidget(QWidget* parent) : SchemeNameDialog(parent)
{
    setObjectName(QStringLiteral("SchemeCopyWidget"));
    if (!InitUi())
        return;
    setAttribute(Qt::WA_DeleteOnClose);
}

void SchemeCopyWidget::SetSourceName(const QString& name)
{
    SetGivenName(name, name + QStringLiteral("_Copy"));
}

QString SchemeCopyWidget::Title() const
{
    return tr("Copy Project");
}

QString SchemeCopyWidget::Refusal(const QString& name)
{
    if (name.isEmpty())
        return tr("Project name can not be empty.");
    if (TooLong(name))
        return tr("Project name exceeded %1 characters.").arg(SchemeNames::kMaxBytes);
    if (IsExisting(name))
        return tr("Project name already exists.");
    if (IsUntitled(name))
        return tr("Project name can't be named as Untitled");
    return QString();
}

void SchemeCopyWidget::cOnOKClicked()
{
    if (m_busy)
        return;
    m_busy = true;
    SchemeNameDialog::cOnOKClicked();
    m_busy = false;
    if (m_closeWhenIdle)
        close();
}

void SchemeCopyWidget::Accepted(const QString& name)
{
    emit SigCopyScheme(GivenName(), name);
}

void SchemeCopyWidget::CloseWhenIdle()
{
    if (m_busy)
        m_closeWhenIdle = true;
    else
        close();
}

// --- SchemeNamingWidget -------------------------------------------------------------

SchemeNamingWidget::SchemeNamingWidget(QWidget* parent) : SchemeNameDialog(parent)
{
    setObjectName(QStringLiteral("SchemeNamingWidget"));
}

QString SchemeNamingWidget::Title() const
{
    return tr("Saving Project");
}

QString SchemeNamingWidget::Refusal(const QString& name)
{
    if (name.isEmpty())
        return tr("Project name can't be empty");
    if (TooLong(name))
        return tr("Project name size is larger than %1").arg(SchemeNames::kMaxBytes);
    if (IsUntitled(name))
        return tr("Project name can't be named as Untitled");
    if (IsExisting(name))
        return tr("Project name conflicted.");
    return QString();
}

// --- SchemeSaveAsWidget ---------------------------------------------------------------

SchemeSaveAsWidget::SchemeSaveAsWidget(QWidget* parent) : SchemeNameDialog(parent)
{
    setObjectName(QStringLiteral("SchemeSaveAsWidget"));
}

QString SchemeSaveAsWidget::Title() const
{
    return tr("Save As");
}

QString SchemeSaveAsWidget::Refusal(const QString& name)
{
    if (name.isEmpty())
        return tr("Project name is required.");
    if (TooLong(name))
        return tr("Project name exceeded %1 characters.").arg(SchemeNames::kMaxBytes);
    if (IsUntitled(name))
        return tr("Project name can't be named as Untitled");
    // The scheme may keep its own name; the list forgets it for good.
    ForgetExisting(GivenName());
    if (IsExisting(name))
        return tr("Project name already exists.");
    return QString();
}
