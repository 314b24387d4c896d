#include "TqLoFuncEditDlg.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "SubscribeMenu.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTextEdit.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {
constexpr char kCalcContext[] = "TqLoVarCalcParamWidget";
constexpr char kValidColor[] = "#131313";
constexpr char kInvalidColor[] = "#FF0000";
// A variable counts as a number in the check; negative so that "x/x" is
// valid and "1/(x-x)" is not.
constexpr char kVariableStandIn[] = "(-1)";

bool ShowsChinese()
{
    return TQRInterface::language(false) == QLatin1String("CH");
}

QString CalcText(const char* text)
{
    return QCoreApplication::translate(kCalcContext, text);
}

ZEVCustomPushButton* KeypadButton(const QString& text, QWidget* parent)
{
    auto* button = new ZEVCustomPushButton(text, parent);
    button->setFixedSize(55, 49);
    button->cSetBackgroundColor(QStringLiteral("#FFFFFF"), 0);
    button->cSetBackgroundColor(QStringLiteral("#F0F2F5"), 1);
    button->cSetFontSize(14);
    button->cSetFontColor(QStringLiteral("#131313"));
    button->cSetBorderColor(QStringLiteral("#CCCCCC"), ZEVCustom::EdgeAll);
    return button;
}
} // namespace

// --- Expression dialog -------------------------------------------------------------------

TqLoFuncEditDlg::TqLoFuncEditDlg(QMenu* menu, QWidget* parent) : ZEVCustomMainWindow(parent), variableMenu(menu)
{
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetEnableButtonBar(true);
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));

    addVariableButton = new ZEVCustomPushButton(this);
    addVariableButton->cSetIcon(QStringLiteral(":/Client/ParameterWidget/btn_popup_add_normal.png"));
    addVariableButton->setIconSize(QSize(24, 24));
    addVariableButton->cSetBorderWidth(1, ZEVCustom::EdgeAll);
    addVariableButton->cSetBorderColor(QStringLiteral("#D4D4D4"), ZEVCustom::EdgeAll, 0);
    addVariableButton->cSetBorderColor(QStringLiteral("#F76900"), ZEVCustom::EdgeAll, 1);
    addVariableButton->cSetBorderRadius(2);
    // White like the dialog: the library's dark button face would hide the dark text.
    for (int state : {ZEVCustom::Normal, ZEVCustom::Hover, ZEVCustom::Pressed})
        addVariableButton->cSetBackgroundColor(QStringLiteral("#FFFFFF"), state);
    addVariableButton->cSetFontSize(12);
    addVariableButton->cSetFontColor(QStringLiteral("#131313"));
    addVariableButton->cSetIconAlign(Qt::AlignLeft);
    connect(addVariableButton, &QPushButton::clicked, this, &TqLoFuncEditDlg::OnAddVarClicked);

    exprEdit = new ZEVCustomTextEdit(this);
    exprEdit->setFixedSize(552, 180);
    exprEdit->cSetBorderWidth(1, ZEVCustom::EdgeAll);
    exprEdit->cSetBorderColor(QStringLiteral("#D7D7D7"), ZEVCustom::EdgeAll);
    exprEdit->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    exprEdit->cSetFontSize(14);
    exprEdit->cSetFontColor(QString::fromLatin1(kValidColor));
    exprEdit->setAcceptRichText(false);
    connect(exprEdit, &QTextEdit::textChanged, this, &TqLoFuncEditDlg::OnTextChanged);
    exprEdit->installEventFilter(this);

    auto* central = new ZEVCustomWidget(this);
    central->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(0);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addVariableButton);
    addRow->addStretch();
    column->addLayout(addRow);
    column->addSpacing(12);
    column->addWidget(exprEdit);
    column->addSpacing(8);

    const QStringList rows[] = {
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
        {"+", "-", "*", "/", "(", ")", "."},
    };
    for (int r = 0; r < 2; ++r) {
        auto* keys = new QHBoxLayout;
        keys->setSpacing(0);
        for (const QString& text : rows[r]) {
            ZEVCustomPushButton* button = KeypadButton(text, central);
            if (r == 0) {
                for (int edge : {ZEVCustom::EdgeLeft, ZEVCustom::EdgeTop, ZEVCustom::EdgeRight})
                    button->cSetBorderWidth(1, edge);
            } else {
                button->cSetBorderWidth(1, ZEVCustom::EdgeAll);
            }
            connect(button, &QPushButton::clicked, this, &TqLoFuncEditDlg::OnOptBtnClicked);
            keypadButtons << button;
            keys->addWidget(button);
        }
        if (r == 1) {
            // Its text follows the language, so it is told apart by itself, not by its text.
            deleteKey = KeypadButton(QString(), central);
            deleteKey->cSetBorderWidth(1, ZEVCustom::EdgeAll);
            deleteKey->setFixedWidth(165);
            connect(deleteKey, &QPushButton::clicked, this, &TqLoFuncEditDlg::OnOptBtnClicked);
            keypadButtons << deleteKey;
            keys->addWidget(deleteKey);
        }
        keys->addStretch();
        column->addLayout(keys);
    }
    cSetCentralWidget(central);

    if (variableMenu)
        connect(variableMenu, &QMenu::triggered, this, &TqLoFuncEditDlg::OnMenuClicked);
    SetOwnTexts();
    OnTextChanged();
}

void TqLoFuncEditDlg::SetOwnTexts()
{
    cTitleBar()->cSetTitleText(CalcText(QT_TRANSLATE_NOOP("TqLoVarCalcParamWidget", "Function Edit")));
    addVariableButton->setText(CalcText(QT_TRANSLATE_NOOP("TqLoVarCalcParamWidget", "Add Variable")));
    addVariableButton->setFixedSize(addVariableButton->sizeHint().width() + 16, 32);
    deleteKey->setText(CalcText(QT_TRANSLATE_NOOP("TqLoVarCalcParamWidget", "delete")));
}

bool TqLoFuncEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // An expression is one line: Return confirms, as OK does, rather than
    // breaking the line (which the check would refuse).
    if (watched == exprEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (ZEVCustomPushButton* ok = cButton(OkIndex))
                ok->click();
            return true;
        }
    }
    return ZEVCustomMainWindow::eventFilter(watched, event);
}

void TqLoFuncEditDlg::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetOwnTexts();
}

void TqLoFuncEditDlg::SetCalcValue(VarCalcParamValue* value)
{
    calcValue = value;
    variables.clear();
    if (value)
        value->view([&] {
            variables = value->listVariables;
            nMaxSubscriptions = value->nMaxChildDataSubNum;
            nMaxLength = value->nMaxChildDataLen;
        });
    OnTextChanged();
}

void TqLoFuncEditDlg::SetExpression(const QString& text)
{
    exprEdit->setPlainText(text);
}

QString TqLoFuncEditDlg::GetExpression() const
{
    return exprEdit->toPlainText().trimmed();
}

QString TqLoFuncEditDlg::DisplayText(const VarCalcParamValue::VariableRef& v)
{
    return ShowsChinese() ? v.strNameCn : v.strNameEn;
}

void TqLoFuncEditDlg::OnTextChanged()
{
    QString text = exprEdit->toPlainText();
    for (const VarCalcParamValue::VariableRef& v : qAsConst(variables)) {
        const QString shown = DisplayText(v);
        if (!shown.isEmpty())
            text.replace(shown, QLatin1String(kVariableStandIn), Qt::CaseSensitive);
    }
    // "+-/" is a range, so the comma passes here and the evaluator refuses it.
    static const QRegularExpression allowed(QStringLiteral("^[ 0123456789+-/*.()]*$"));
    exprValid = allowed.match(text).hasMatch();
    if (exprValid)
        TQRInterface::Compute(text.toLocal8Bit().constData(), &exprValid);
    // Setting the colour must not run this check again.
    const QSignalBlocker quiet(exprEdit);
    exprEdit->cSetFontColor(QString::fromLatin1(exprValid ? kValidColor : kInvalidColor));
}

void TqLoFuncEditDlg::cOnOKClicked()
{
    if (!calcValue) {
        ZEVCustomMainWindow::cOnOKClicked();
        return;
    }
    const QString prompt = CalcText(QT_TRANSLATE_NOOP("TqLoVarCalcParamWidget", "Prompt"));
    if (!exprValid) {
        ZEVCustomMessageBox::error(this, CalcText(QT_TRANSLATE_NOOP("TqLoVarCalcParamWidget", "Illegal expression")),
                                   prompt, 1);
        return;
    }
    QString working = exprEdit->toPlainText().trimmed();
    int uses = 0;
    for (const VarCalcParamValue::VariableRef& v : qAsConst(variables)) {
        const QString shown = DisplayText(v);
        const int count = shown.isEmpty() ? 0 : working.count(shown, Qt::CaseInsensitive);
        uses += count;
        if (uses > nMaxSubscriptions) {
            ZEVCustomMessageBox::error(
                this,
                CalcText(QT_TRANSLATE_NOOP("TqLoVarCalcParamWidget", "The count of subscription var is over %1"))
                    .arg(nMaxSubscriptions),
                prompt, 1);
            return;
        }
        if (count > 0)
            working.replace(shown, v.strName, Qt::CaseSensitive);
        if (working.size() > nMaxLength) {
            ZEVCustomMessageBox::error(
                this,
                CalcText(QT_TRANSLATE_NOOP("TqLoVarCalcParamWidget", "The length of expression is over %1"))
                    .arg(nMaxLength),
                prompt, 1);
            return;
        }
    }
    ZEVCustomMainWindow::cOnOKClicked();
}

void TqLoFuncEditDlg::OnOptBtnClicked()
{
    auto* button = qobject_cast<ZEVCustomPushButton*>(sender());
    if (!button)
        return;
    if (button == deleteKey) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, QString());
        QApplication::sendEvent(exprEdit, &press);
        QApplication::sendEvent(exprEdit, &release);
    } else {
        exprEdit->insertPlainText(button->text());
    }
    exprEdit->setFocus();
}

void TqLoFuncEditDlg::OnAddVarClicked()
{
    if (variableMenu)
        variableMenu->exec(QCursor::pos());
}

void TqLoFuncEditDlg::OnMenuClicked(QAction* pAction)
{
    // Every row's dialog hears the shared menu; a hidden one's text is
    // reloaded when it opens again.
    if (!pAction || !pAction->data().canConvert<ACTION_DATA>())
        return;
    const ACTION_DATA data = pAction->data().value<ACTION_DATA>();
    exprEdit->insertPlainText(QStringLiteral(" %1 ").arg(ShowsChinese() ? data.refSecondName : data.refFirstName));
    exprEdit->setFocus();
}

// --- Entry row ---------------------------------------------------------------------------

TqLoFuncItemWidget::TqLoFuncItemWidget(QMenu* menu, QWidget* parent) : ZEVCustomWidget(parent), variableMenu(menu)
{
    nameEdit = new ZEVCustomLineEdit(this);
    nameEdit->setFixedSize(60, 30);
    nameEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* equals = new ZEVCustomLabel(this);
    equals->setText(QStringLiteral(" = "));
    equals->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    equals->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    equals->cSetFontSize(14);
    equals->cSetFontColor(QStringLiteral("#BEBEBE"));

    exprEdit = new ZEVCustomLineEdit(this);
    exprEdit->setFixedSize(150, 30);
    exprEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    exprEdit->setReadOnly(true);
    exprEdit->installEventFilter(this);

    typeCombo = new ZEVCustomComboBox(this);
    typeCombo->setFixedSize(80, 30);
    typeCombo->addItem(QStringLiteral("int"), 0);
    typeCombo->addItem(QStringLiteral("float"), 1);

    accuracyCombo = new ZEVCustomComboBox(this);
    accuracyCombo->setFixedSize(50, 30);
    for (int n = 1; n <= 6; ++n)
        accuracyCombo->addItem(QString::number(n));

    deleteButton = new ZEVCustomPushButton(this);
    deleteButton->setFixedSize(30, 30);
    deleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_normal.png"), 0);
    deleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 1);
    deleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 2);
    deleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_disable.png"), 3);
    deleteButton->setToolTip(tr("Delete"));
    connect(deleteButton, &QPushButton::clicked, this, &TqLoFuncItemWidget::SigDelete);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 14);
    row->setSpacing(0);
    row->addWidget(nameEdit);
    row->addWidget(equals);
    row->addWidget(exprEdit);
    row->addSpacing(8);
    row->addWidget(typeCombo);
    row->addSpacing(8);
    row->addWidget(accuracyCombo);
    row->addStretch();
    row->addWidget(deleteButton);
    row->addStretch();
    ConnectChanges();
}

void TqLoFuncItemWidget::ConnectChanges()
{
    changeConnections << connect(nameEdit, &QLineEdit::editingFinished, this, [this] {
        item.ParamName = nameEdit->text();
        emit SigModifyFuncInfo();
    });
    changeConnections << connect(typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        item.OutputType = typeCombo->currentData().toInt();
        emit SigModifyFuncInfo();
    });
    changeConnections << connect(accuracyCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        item.Accuracy = accuracyCombo->currentText().toInt();
        emit SigModifyFuncInfo();
    });
}

void TqLoFuncItemWidget::DisconnectChanges()
{
    for (const QMetaObject::Connection& c : qAsConst(changeConnections))
        disconnect(c);
    changeConnections.clear();
}

void TqLoFuncItemWidget::SetItemData(const VarCalcParamValue::DataItem& data)
{
    item = data;
    RefreshItem();
}

void TqLoFuncItemWidget::RefreshItem()
{
    DisconnectChanges();
    nameEdit->setText(item.ParamName);
    exprEdit->setText(ShowsChinese() ? item.ShowValue_CN : item.ShowValue_EN);
    exprEdit->setToolTip(exprEdit->text());
    const int type = typeCombo->findData(item.OutputType);
    if (type >= 0)
        typeCombo->setCurrentIndex(type);
    for (int i = 0; i < accuracyCombo->count(); ++i)
        if (accuracyCombo->itemText(i).toInt() == item.Accuracy) {
            accuracyCombo->setCurrentIndex(i);
            break;
        }
    const bool whole = typeCombo->currentText() == QLatin1String("int");
    exprEdit->setFixedWidth(whole ? 200 : 150);
    accuracyCombo->setVisible(!whole);
    ConnectChanges();
}

void TqLoFuncItemWidget::SetDeleteEnabled(bool enabled)
{
    deleteButton->setEnabled(enabled);
}

void TqLoFuncItemWidget::CloseEditDialog()
{
    if (editDialog)
        editDialog->close();
}

bool TqLoFuncItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != exprEdit)
        return ZEVCustomWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        if (isEnabled())
            OpenEditDialog();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    return ZEVCustomWidget::eventFilter(watched, event);
}

void TqLoFuncItemWidget::OpenEditDialog()
{
    if (!editDialog)
        editDialog = new TqLoFuncEditDlg(variableMenu, this);
    if (calcValue)
        editDialog->SetCalcValue(calcValue);
    editDialog->SetExpression(exprEdit->text());
    // The row may go while the dialog runs (a re-read deletes it).
    const QPointer<TqLoFuncItemWidget> alive(this);
    const int accepted = editDialog->exec();
    if (!alive || accepted != QDialog::Accepted)
        return;
    item.ParamValue = editDialog->GetExpression();
    emit SigModifyExpr();
}
