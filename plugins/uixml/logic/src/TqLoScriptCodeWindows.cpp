#include "TqLoScriptCodeWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QSaveFile>
#include <QVBoxLayout>

#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTextEdit.h"
#include "ZevToolsDialogs.h"

namespace {
QString CodeText(const char* text)
{
    return QCoreApplication::translate("TqLoScriptParamWidget", text);
}

ZEVCustomPushButton* CodeButton(QWidget* parent, const QString& icon, const QString& hoverIcon)
{
    auto* button = new ZEVCustomPushButton(parent);
    if (!icon.isEmpty()) {
        button->cSetIcon(icon, 0);
        button->cSetIcon(hoverIcon, 1);
        button->setIconSize(QSize(32, 32));
    }
    button->cSetFontSize(14);
    button->cSetFontColor(QStringLiteral("#FFFFFF"), 0);
    button->cSetFontColor(QStringLiteral("#F76900"), 1);
    return button;
}
} // namespace

TqLoScriptCodeWindows::TqLoScriptCodeWindows(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cSetBorderRadius(0);
    cSetBackgroundColor(QStringLiteral("#0D1117"));
    cSetTitleVisible(false);
    cSetEnableButtonBar(false);
    InitUi();
}

void TqLoScriptCodeWindows::InitUi()
{
    pCodeEdit = new ZEVCustomTextEdit(this);
    pCodeEdit->setAcceptRichText(false);
    pImportButton = CodeButton(this, QStringLiteral(":/Client/ParameterWidget/AbnormalDetect/model_import.png"),
                               QStringLiteral(":/Client/ParameterWidget/AbnormalDetect/model_import_sel.png"));
    pExportButton = CodeButton(this, QStringLiteral(":/Client/ParameterWidget/AbnormalDetect/model_export.png"),
                               QStringLiteral(":/Client/ParameterWidget/AbnormalDetect/model_export_sel.png"));
    pSaveButton = CodeButton(this, QString(), QString());
    cSetBorderWidth(1);
    cSetBorderColor(QStringLiteral("#0D1117"));
    cSetFontSize(14);
    cSetFontColor(QStringLiteral("#C2CAD1"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pImportButton);
    buttons->addSpacing(24);
    buttons->addWidget(pExportButton);
    buttons->addStretch();
    buttons->addWidget(pSaveButton);
    auto* central = new ZEVCustomWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(16, 2, 16, 10);
    column->addLayout(buttons);
    column->addWidget(pCodeEdit);
    cSetCentralWidget(central);

    connect(pImportButton, &QPushButton::clicked, this, &TqLoScriptCodeWindows::OnImportClicked);
    connect(pExportButton, &QPushButton::clicked, this, &TqLoScriptCodeWindows::OnExportClicked);
    RetranslateUi();
}

QString TqLoScriptCodeWindows::GetCode() const
{
    return pCodeEdit->toPlainText();
}

void TqLoScriptCodeWindows::SetCode(const QString& code)
{
    pCodeEdit->setPlainText(code);
    pCodeEdit->setFocus(Qt::OtherFocusReason);
}

void TqLoScriptCodeWindows::RetranslateUi()
{
    pImportButton->setText(CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Import")));
    pExportButton->setText(CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Export")));
    pSaveButton->setText(CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Save")));
}

void TqLoScriptCodeWindows::OnImportClicked()
{
    const QPointer<TqLoScriptCodeWindows> alive(this);
    const QString path = TQRInterface::getOpenFileName(
        nullptr, CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Select Code File")), QString(),
        QStringLiteral("file(%1)").arg(QStringLiteral("*.txt *.lua")));
    if (!alive || path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZEVCustomMessageBox::warning(this, CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget",
                                                                      "Failed to import the file.")),
                                     CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Prompt")), 1, QString());
        return;
    }
    pCodeEdit->setPlainText(QString::fromUtf8(file.readAll()));
    emit pSaveButton->clicked();
}

void TqLoScriptCodeWindows::OnExportClicked()
{
    const QPointer<TqLoScriptCodeWindows> alive(this);
    const QString path = TQRInterface::getSaveFileName(
        nullptr, CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Select Code File")), QString(),
        QStringLiteral("ScriptCode.lua"), QStringLiteral("file(%1)").arg(QStringLiteral("*.lua")));
    if (!alive || path.isEmpty())
        return;
    const QByteArray bytes = pCodeEdit->toPlainText().toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        ZEVCustomMessageBox::warning(this, CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget",
                                                                      "Exporting file failed.")),
                                     CodeText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Prompt")), 1, QString());
    }
}
