#include "SchemeListWidget.h"

#include <QScrollBar>
#include <new>

#include "OxaLog.h"
#include "SchemeExhibitWidget.h"

namespace {
const QSize kCardSize(346, 179);
}

SchemeListWidget::SchemeListWidget(int cameraId, int multiCamera, QWidget* parent)
    : ZEVCustomListWidget(parent), m_cameraId(cameraId), m_multiCamera(multiCamera)
{
    setWrapping(true);
    setFlow(QListView::LeftToRight);
    setResizeMode(QListView::Adjust);
    setGridSize(QSize(358, 191));
    setFixedSize(1088, 568);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")));
}

void SchemeListWidget::AddOrUpdateScheme(SCHEME_INFO info)
{
    if (SchemeExhibitWidget* card = m_cards.value(info.strName)) {
        card->UpdateSchemeInfo(info);
        return;
    }
    SchemeExhibitWidget* card = nullptr;
    try {
        card = new SchemeExhibitWidget(m_cameraId, info, m_multiCamera, this);
    } catch (const std::bad_alloc&) {
        LOTQR_LOG(oxalog::Error, "Scheme card of %s not built", info.strName.toLocal8Bit().constData());
        return;
    }
    m_cards.insert(info.strName, card);
    connect(card, &SchemeExhibitWidget::SigSwitchScheme, this, &SchemeListWidget::SigSwitchScheme);
    connect(card, &SchemeExhibitWidget::SigDeleteScheme, this, &SchemeListWidget::OnSigDeleteScheme);
    connect(card, &SchemeExhibitWidget::SigEditScheme, this, &SchemeListWidget::SigEditScheme);
    connect(card, &SchemeExhibitWidget::SigCopyScheme, this, &SchemeListWidget::SigCopyScheme);
    connect(card, &SchemeExhibitWidget::SigSetSchemeSwitchParams, this, &SchemeListWidget::SigSetSchemeSwitchParams);
    connect(card, &SchemeExhibitWidget::SigExportScheme, this, &SchemeListWidget::SigExportScheme);
    auto* item = new QListWidgetItem;
    item->setSizeHint(kCardSize);
    insertItem(0, item);
    setItemWidget(item, card);
}

QListWidgetItem* SchemeListWidget::ItemOf(SchemeExhibitWidget* card) const
{
    for (int row = 0; row < count(); ++row)
        if (itemWidget(item(row)) == card)
            return item(row);
    return nullptr;
}

void SchemeListWidget::DeleteCard(SchemeExhibitWidget* card)
{
    disconnect(card, nullptr, this, nullptr);
    // A card deletes itself from its own button's handler: only later.
    card->hide();
    card->deleteLater();
    delete ItemOf(card);
}

void SchemeListWidget::RemoveScheme(const QString& name)
{
    SchemeExhibitWidget* card = m_cards.take(name);
    if (card)
        DeleteCard(card);
}

void SchemeListWidget::OnSigDeleteScheme(QString strSchemeName)
{
    RemoveScheme(strSchemeName);
}

void SchemeListWidget::ClearSchemeList()
{
    const auto cards = m_cards.values();
    m_cards.clear();
    for (SchemeExhibitWidget* card : cards)
        DeleteCard(card);
}

void SchemeListWidget::ClearAllSchemes()
{
    ClearSchemeList();
}

void SchemeListWidget::SetCurrentScheme(const QString& name)
{
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
        it.value()->SetCurrent(!name.isEmpty() && it.key() == name);
}

void SchemeListWidget::SetSchemeSwitchParams(const QString& name, const SCHEME_SWITCH_PARAMS& params)
{
    if (SchemeExhibitWidget* card = m_cards.value(name))
        card->SetSwitchParams(params);
}

QStringList SchemeListWidget::GetSchemeNames() const
{
    return m_cards.keys(); // a QMap's keys are in ascending order
}
