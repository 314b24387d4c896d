#include "CFrameLayoutOneWidget.h"

#include <QBoxLayout>
#include <QCoreApplication>

#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace {

// The cells' texts belong to the frame layout's translation context.
QString StopMonitoringText()
{
    return QCoreApplication::translate("TqLoMultiFrameLayout", "Stop Monitoring");
}

// A row with its widgets centred between two stretches.
QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing = 0)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

struct CellLook {
    int iconSide;
    int nameFontSize;
};

// False for a count that is not a division: the cell keeps its sizes.
bool CellLookOf(int count, CellLook* look)
{
    switch (count) {
    case 1:
    case 2:
    case 4: *look = {32, 16}; return true;
    case 6: *look = {32, 12}; return true;
    case 9: *look = {24, 12}; return true;
    default: return false;
    }
}

} // namespace

CFrameLayoutOneWidget::CFrameLayoutOneWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    BuildUi();
    QObject::connect(m_button, &QPushButton::clicked, this, [this] { Clear(); });
    RetranslateUi();
    ApplyVisibility();
}

void CFrameLayoutOneWidget::BuildUi()
{
    m_inner = new ZEVCustomWidget(this);
    m_inner->cSetBorderWidth(0);
    m_inner->cSetBackgroundColor(QStringLiteral("#F0F2F5"));

    m_content = new ZEVCustomWidget(m_inner);
    m_content->setFixedHeight(102);

    m_cameraIcon = new ZEVCustomWidget(m_content);
    m_cameraIcon->cSetBackgroundImage(QStringLiteral(":/Client/MultiCamera/icon_camera_Associated.png"));
    m_cameraIcon->setFixedSize(32, 32);

    m_nameLabel = new ZEVCustomLabel(m_content);
    m_nameLabel->cSetFontSize(16);
    m_nameLabel->cSetFontColor(QStringLiteral("#555555"));
    m_nameLabel->setFixedHeight(24);

    m_emptyPicture = new ZEVCustomWidget(m_content);
    m_emptyPicture->cSetBackgroundImage(QStringLiteral(":/Client/MultiCamera/icon_camera_not.png"));
    m_emptyPicture->setFixedSize(40, 40);

    m_hintLabel = new ZEVCustomLabel(m_content);
    m_hintLabel->cSetFontSize(14);
    m_hintLabel->cSetFontColor(QStringLiteral("#55555564"));

    m_button = new ZEVCustomPushButton(m_content);
    m_button->cSetFontSize(12);
    m_button->cSetFontColor(QStringLiteral("#555555"));
    m_button->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    m_button->setFixedHeight(24);

    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 20, 0, 20);
    content->setSpacing(0);
    content->addLayout(CentredRow({m_cameraIcon, m_nameLabel}, 5));
    content->addLayout(CentredRow({m_emptyPicture}));
    content->addSpacing(20);
    content->addLayout(CentredRow({m_hintLabel}));
    content->addLayout(CentredRow({m_button}));

    auto* inner = new QVBoxLayout(m_inner);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addStretch();
    inner->addWidget(m_content);
    inner->addStretch();

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 10, 10);
    outer->addWidget(m_inner);
}

void CFrameLayoutOneWidget::Clear()
{
    m_cameraId = -1;
    m_name.clear();
    m_nameLabel->clear();
    ApplyVisibility();
}

void CFrameLayoutOneWidget::SetCameraId(int nCameraID)
{
    m_cameraId = nCameraID;
    if (nCameraID == -1) {
        m_name.clear();
        m_nameLabel->clear();
    }
    ApplyVisibility();
}

void CFrameLayoutOneWidget::SetName(const QString& name)
{
    m_name = name;
    m_nameLabel->setText(name);
    if (name.isEmpty())
        return;
    m_button->setText(StopMonitoringText());
    m_button->setFixedWidth(m_button->sizeHint().width() + 16);
}

void CFrameLayoutOneWidget::SetDivision(int count)
{
    CellLook look{};
    if (!CellLookOf(count, &look))
        return;
    m_cameraIcon->setFixedSize(look.iconSide, look.iconSide);
    m_nameLabel->cSetFontSize(look.nameFontSize);
}

void CFrameLayoutOneWidget::RetranslateUi()
{
    m_button->setText(StopMonitoringText());
    m_button->setFixedWidth(m_button->sizeHint().width() + 16);
    m_hintLabel->setText(QCoreApplication::translate("TqLoMultiFrameLayout", "No Camera."));
}

void CFrameLayoutOneWidget::ApplyVisibility()
{
    const bool empty = m_cameraId == -1;
    m_hintLabel->setVisible(empty);
    m_emptyPicture->setVisible(empty);
    m_cameraIcon->setVisible(!empty);
    m_nameLabel->setVisible(!empty);
    m_button->setVisible(!empty);
}
