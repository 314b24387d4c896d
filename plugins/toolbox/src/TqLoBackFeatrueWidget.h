#pragma once
// The header of a feature page: a back button to the feature selector, the
// feature's name and its description.
#include <QString>

#include "ZEVCustomWidget.h"

class ZEVCustomLabel;
class ZEVCustomPushButton;

class TqLoBackFeatrueWidget : public ZEVCustomWidget {
    Q_OBJECT
public:
    TqLoBackFeatrueWidget(QString strTitle, QString strDescription, QWidget* parent = nullptr);

    ZEVCustomPushButton* BackButton() const { return m_back; }
    QString Title() const { return m_title; }
    QString Description() const { return m_description; }

signals:
    void sigClicked();

private:
    QString m_title;
    QString m_description;
    ZEVCustomPushButton* m_back;
    ZEVCustomLabel* m_titleLabel;
    ZEVCustomLabel* m_descriptionLabel;
};
