#include "ZEVCustomMessageBox.h"

#include <QApplication>
#include <QVBoxLayout>

#include "MessageBody.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

namespace {

const char* hintIcon(int style)
{
    switch (style) {
    case ZEVCustomMessageBox::InformationHint: return ":/ZevWidgets/Icons/msg_information.svg";
    case ZEVCustomMessageBox::ErrorHint: return ":/ZevWidgets/Icons/msg_error.svg";
    case ZEVCustomMessageBox::WarningHint: return ":/ZevWidgets/Icons/msg_warning.svg";
    case ZEVCustomMessageBox::QuestionHint: return ":/ZevWidgets/Icons/msg_question.svg";
    default: return nullptr;
    }
}

} // namespace

ZEVCustomMessageBox::ZEVCustomMessageBox(QWidget* parent)
    : ZEVCustomMainWindow(parent ? parent : ZEVCustom::mainDialog())
{
    setObjectName(QStringLiteral("ZevMessageBox"));
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetButtons(OkButton);

    const zev::MessageBody body = zev::makeMessageBody();
    m_icon = body.icon;
    m_textLabel = zev::addMessageText(body, false);
    m_textLabel->setObjectName(QStringLiteral("MessageText"));
    m_textLabel->setMinimumWidth(280);
    m_secondLabel = zev::addMessageText(body, true);
    m_secondLabel->setObjectName(QStringLiteral("MessageSecondText"));
    m_secondLabel->hide();
    body.texts->addStretch(1);
    cSetCentralWidget(body.widget);
    cSetHintStyle(InformationHint);
    setMinimumWidth(380);
    setMaximumWidth(560);
}

void ZEVCustomMessageBox::cSetHintStyle(int style)
{
    m_hintStyle = style;
    const char* icon = hintIcon(style);
    m_icon->setVisible(icon != nullptr);
    if (icon)
        m_icon->setPixmap(QIcon(QLatin1String(icon)).pixmap(36, 36));
    cTitleBar()->cSetTitleText(shownTitle());
}

void ZEVCustomMessageBox::cSetText(const QString& text)
{
    m_text = text;
    m_textLabel->setText(text);
}

void ZEVCustomMessageBox::cSetSecondText(const QString& text)
{
    m_secondText = text;
    m_secondLabel->setText(text);
    m_secondLabel->setVisible(!text.isEmpty());
}

void ZEVCustomMessageBox::cSetTitleText(const QString& title)
{
    m_title = title;
    cTitleBar()->cSetTitleText(shownTitle());
}

QString ZEVCustomMessageBox::shownTitle() const
{
    if (!m_title.isEmpty())
        return m_title;
    switch (m_hintStyle) {
    case ErrorHint: return QCoreApplication::translate("ZEVCustom", "Error");
    case WarningHint: return QCoreApplication::translate("ZEVCustom", "Warning");
    default: return QCoreApplication::translate("ZEVCustom", "Prompt");
    }
}

void ZEVCustomMessageBox::cEndSetParameter()
{
    cTitleBar()->cSetTitleText(shownTitle());
    adjustSize();
    zev::centerOver(this, parentWidget());
}

void ZEVCustomMessageBox::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    // The box was sized before its wrapped texts had their width.
    zev::fitWrappedTexts(this, {m_textLabel, m_secondLabel});
}

void ZEVCustomMessageBox::cLanguageChange()
{
    ZEVCustomMainWindow::cLanguageChange();
    cTitleBar()->cSetTitleText(shownTitle());
}

ZEVCustomModalRecord ZEVCustomMessageBox::cDescribeModal() const
{
    ZEVCustomModalRecord r = ZEVCustomMainWindow::cDescribeModal();
    r.kind = m_kind;
    r.title = m_title;
    r.text = m_text;
    r.detail = m_secondText;
    r.buttons = cButtons();
    r.iconStyle = m_hintStyle;
    return r;
}

void ZEVCustomMessageBox::cOnOKClicked()
{
    done(Ok);
}

void ZEVCustomMessageBox::cOnCancelClicked()
{
    done(Cancel);
}

int ZEVCustomMessageBox::run(const char* kind, QWidget* parent, const QString& text, const QString& title,
                             int buttons, const QString& detail, int hintStyle)
{
    ZEVCustomMessageBox box(parent);
    box.m_kind = QLatin1String(kind);
    box.cSetHintStyle(hintStyle);
    box.cSetTitleText(title);
    box.cSetText(text);
    box.cSetSecondText(detail);
    box.cSetButtons(buttons & (OkButton | CancelButton) ? buttons : int(OkButton));
    box.cEndSetParameter();
    return box.exec();
}

int ZEVCustomMessageBox::error(QWidget* parent, const QString& text, const QString& title, int buttons,
                               const QString& detail, bool)
{
    return run("error", parent, text, title, buttons, detail, ErrorHint);
}

int ZEVCustomMessageBox::warning(QWidget* parent, const QString& text, const QString& title, int buttons,
                                 const QString& detail, bool)
{
    return run("warning", parent, text, title, buttons, detail, WarningHint);
}

int ZEVCustomMessageBox::information(QWidget* parent, const QString& text, const QString& title, int buttons,
                                     const QString& detail, bool)
{
    return run("information", parent, text, title, buttons, detail, InformationHint);
}

int ZEVCustomMessageBox::ask(QWidget* parent, const QString& text, const QString& title, int buttons,
                             const QString& detail, bool)
{
    return run("ask", parent, text, title, buttons, detail, QuestionHint);
}

int ZEVCustomMessageBox::simple(QWidget* parent, const QString& text, const QString& secondText, const QString& title,
                                int hintStyle, bool)
{
    return run("simple", parent, text, title, OkButton, secondText, hintStyle);
}
