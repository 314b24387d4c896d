#pragma once
// One card of the feature selector: the feature's name and description
// beside its animated picture, which turns while the mouse is over the card.
#include <QString>

#include "ZEVCustomWidget.h"

class ZEVCustomDynamicWidget;
class ZEVCustomLabel;

class TqLoFeatureWidget : public ZEVCustomWidget {
    Q_OBJECT
public:
    TqLoFeatureWidget(QString strTitle, QString strDescription, QWidget* parent = nullptr);

    ZEVCustomDynamicWidget* Picture() const { return m_picture; }
    ZEVCustomLabel* DescriptionLabel() const { return m_descriptionLabel; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_title;
    QString m_description;
    ZEVCustomLabel* m_titleLabel;
    ZEVCustomLabel* m_descriptionLabel;
    ZEVCustomDynamicWidget* m_picture;
};
