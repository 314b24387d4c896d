#pragma once
// The feature selector of the add-tool dialog: a grid of feature cards, each
// leading to the page of that feature's tools.
#include <QMap>
#include <QString>

#include "ZEVCustomWidget.h"

class QListWidgetItem;
class QStackedWidget;
class TqLoFeatureWidget;
class ZEVCustomLabel;
class ZEVCustomListWidget;

class TqLoAddToolListWidget : public ZEVCustomWidget {
    Q_OBJECT
public:
    explicit TqLoAddToolListWidget(QWidget* parent = nullptr);

    // A card for the feature, with pPage shown behind it.
    void AddFeature(QString strFeature, QString strDisplay, QWidget* pPage);

    QStackedWidget* Stack() const { return m_stack; }
    QWidget* GridPage() const { return m_gridPage; }
    ZEVCustomListWidget* FeatureGrid() const { return m_grid; }
    QWidget* FeaturePage(const QString& feature) const { return m_pages.value(feature); }

public slots:
    void OnItemClicked(QListWidgetItem* item);
    void OnSigBackClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStackedWidget* m_stack;
    QWidget* m_gridPage;
    ZEVCustomLabel* m_label;
    ZEVCustomListWidget* m_grid;
    QMap<QString, QWidget*> m_pages;
};
