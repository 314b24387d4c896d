#include "TqLoLightEditors.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "TqLoControlInterface.h"
#include "TqLoDeviceValues.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomTabCombo.h"

using namespace TqLoParseUIXml;

namespace {
// The position that is neither up nor down; only the picture-only series click it.
constexpr int kCentreKey = 1;

QString Tr(const char* text)
{
    return QCoreApplication::translate("TqLoLightParamWidget", text);
}

void DrawPosition(QPainter& painter, const LightParamValue::PositionData& p, int key, int mode, int current)
{
    if (mode != 0 || key == current) {
        if (!p.pixBackground.isNull())
            painter.drawPixmap(p.rect, p.pixBackground);
        if (mode == 1) {
            painter.drawPixmap(p.rect, p.pixSelected);
            return;
        }
        if (mode == 2) {
            painter.drawPixmap(p.rect, p.pixNormal);
            return;
        }
    }
    painter.drawPixmap(p.rect, p.bSelected ? p.pixSelected : p.pixNormal);
}
} // namespace

// --- Picture -------------------------------------------------------------------------------

CInterLightDisplayWidget::CInterLightDisplayWidget(TqLoLightParamWidget* pOwner, LightParamValue* pValue)
    : ZEVCustomWidget(pOwner), pOwner(pOwner), pValue(pValue)
{
    if (pValue)
        setFixedSize(pValue->pixBackground.size());
}

CInterLightDisplayWidget::~CInterLightDisplayWidget() = default;

void CInterLightDisplayWidget::paintEvent(QPaintEvent*)
{
    if (!pValue)
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), pValue->pixBackground);
    for (auto it = pValue->mapPositions.cbegin(); it != pValue->mapPositions.cend(); ++it)
        DrawPosition(painter, it.value(), it.key(), pValue->nMode, pValue->nCurrentPosition);
    const LightParamValue::SightData& sight = pValue->sight;
    painter.drawPixmap(sight.rect, sight.bSelected ? sight.pixSelected : sight.pixNormal);
}

void CInterLightDisplayWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ZEVCustomWidget::mouseReleaseEvent(event);
    if (!isEnabled() || !pValue)
        return;
    const QPoint p = event->pos();
    if (pValue->sight.rect.contains(p)) {
        if (pValue->edit([&] {
                pValue->sight.bSelected = !pValue->sight.bSelected;
                if (!pOwner->Value())
                    return false;
                pOwner->Value()->RecordChange(LightParamValue::CHANGE_SIGHT);
                return true;
            }))
            pOwner->EmitValueChanged();
        update();
        return;
    }
    const bool pictureOnly = TqLoLightParamWidget::IsPictureOnlySeries();
    if (pValue->nMode != 0 && !pictureOnly)
        return;
    for (auto it = pValue->mapPositions.begin(); it != pValue->mapPositions.end(); ++it) {
        if (it.key() == kCentreKey && !pictureOnly)
            continue;
        if (!it.value().rect.contains(p))
            continue;
        pValue->edit([&] {
            it.value().bSelected = !it.value().bSelected;
            pValue->nCurrentPosition = it.key();
            return true;
        });
        pOwner->OnPositionClicked();
        update();
        return;
    }
}

// --- Editor --------------------------------------------------------------------------------

TqLoLightParamWidget::TqLoLightParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<LightParamValue>())
{
    if (!pValue)
        return;
    pValue->InitPositions(pNode->listChildren);
    // The panel addresses the light by its position enumeration and re-reads
    // that enumeration's relations.
    if (!pNode->listChildren.isEmpty() && pNode->listChildren.first()) {
        pNode->strParamName = pNode->listChildren.first()->strParamName;
        pNode->listRelationNames = pNode->listChildren.first()->listRelationNames;
    }
}

bool TqLoLightParamWidget::IsPictureOnlySeries()
{
    return TqLoControlInterface::IsSeries210EFamily(GetDeviceSeries());
}

int TqLoLightParamWidget::CreateValueControl(QBoxLayout* row)
{
    row->addStretch();
    if (IsPictureOnlySeries()) {
        pPicture = new CInterLightDisplayWidget(this, pValue);
        row->addWidget(pPicture);
        return pPicture->height();
    }
    pModeList = new ZEVCustomComboBox(this, bDarkStyle ? 1 : 2, ZEVCustomComboBox::SingleChoice);
    pModeList->setFixedSize(160, 30);
    connect(pModeList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TqLoLightParamWidget::OnModeChanged);
    row->addWidget(pModeList);
    return 32;
}

int TqLoLightParamWidget::CreateExtraControls(QBoxLayout* column)
{
    if (IsPictureOnlySeries())
        return 0;
    pPicture = new CInterLightDisplayWidget(this, pValue);
    pTabList = new ZEVCustomTabCombo(this);
    pTabList->setFixedSize(160, 30);
    pPositionLabel = CreateNameLabel(this, bDarkStyle);
    connect(pTabList, &ZEVCustomTabCombo::sigValueChanged, this, &TqLoLightParamWidget::OnPositionValueChosen);
    column->addSpacing(12);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->setContentsMargins(0, 0, 0, 0);
    pictureRow->addStretch();
    pictureRow->addWidget(pPicture);
    column->addLayout(pictureRow);
    column->addSpacing(12);
    auto* positionRow = new QHBoxLayout;
    positionRow->setContentsMargins(0, 0, 0, 0);
    positionRow->addWidget(pPositionLabel);
    positionRow->addStretch();
    positionRow->addWidget(pTabList);
    column->addLayout(positionRow);
    column->addStretch();
    return pPicture->height() + 54;
}

void TqLoLightParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pPicture || !pValue || !pPositionLabel || !pTabList || !pModeList)
        return;
    pPicture->update();
    disconnect(pModeList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TqLoLightParamWidget::OnModeChanged);
    pModeList->clear();
    for (const char* text : {QT_TRANSLATE_NOOP("TqLoLightParamWidget", "Custom"),
                             QT_TRANSLATE_NOOP("TqLoLightParamWidget", "All"),
                             QT_TRANSLATE_NOOP("TqLoLightParamWidget", "None")})
        pModeList->addItem(QIcon(), Tr(text), QVariant());
    pModeList->setCurrentIndex(pValue->nMode);
    connect(pModeList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TqLoLightParamWidget::OnModeChanged);
    pPositionLabel->setText(Tr(QT_TRANSLATE_NOOP("TqLoLightParamWidget", "Light Position")));

    const bool chinese = IsChinese();
    QMap<qint64, QString> entries;
    qint64 current = 0;
    for (auto it = pValue->mapPositions.cbegin(); it != pValue->mapPositions.cend(); ++it) {
        const bool offered = pValue->nCurrentPosition == kCentreKey ? it.key() == kCentreKey : it.key() != kCentreKey;
        const EnumEntryInfo& entry = it.value().entry;
        if (offered)
            entries[entry.Value] = chinese && !entry.DisplayNameCn.isEmpty() ? entry.DisplayNameCn : entry.DisplayName;
        if (it.key() == pValue->nCurrentPosition)
            current = entry.Value;
    }
    pTabList->cSetTabComboInfo(entries);
    pTabList->cSetCurrentValue(current);
}

void TqLoLightParamWidget::EmitValueChanged()
{
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

void TqLoLightParamWidget::OnModeChanged(int index)
{
    if (!pValue)
        return;
    pValue->edit([&] {
        pValue->nMode = index;
        pValue->RecordChange(LightParamValue::CHANGE_MODE);
        return true;
    });
    EmitValueChanged();
}

void TqLoLightParamWidget::OnPositionValueChosen(qint64 value)
{
    if (!pValue || !pTabList)
        return;
    pValue->edit([&] {
        for (auto it = pValue->mapPositions.cbegin(); it != pValue->mapPositions.cend(); ++it)
            if (it.value().entry.Value == value)
                pValue->nCurrentPosition = it.key();
        pValue->RecordChange(LightParamValue::CHANGE_POSITION_CHOSEN);
        return true;
    });
    EmitValueChanged();
}

void TqLoLightParamWidget::OnPositionClicked()
{
    if (!pValue)
        return;
    pValue->edit([&] {
        pValue->RecordChange(LightParamValue::CHANGE_POSITION_CLICKED);
        return true;
    });
    if (pTabList) {
        const auto it = pValue->mapPositions.constFind(pValue->nCurrentPosition);
        if (it != pValue->mapPositions.cend())
            pTabList->cSetCurrentValue(it.value().entry.Value);
    }
    EmitValueChanged();
}
