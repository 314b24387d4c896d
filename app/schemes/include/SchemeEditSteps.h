#pragma once
// The pieces around the scheme edit wizard's pages: the step buttons on the
// left, the vertical list that holds them, and the header that names the
// step shown.
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

#include <QMap>

class ZEVCustomLabel;

// The wizard's four steps, in their fixed order.
enum SchemeEditStep {
    SCHEME_STEP_CAMERA = 0,
    SCHEME_STEP_BASE_IMAGE = 1,
    SCHEME_STEP_TOOLS = 2,
    SCHEME_STEP_OUTPUT = 3,
    SCHEME_STEP_COUNT = 4,
};

// One step: a large icon, the step's number badge and its name below them.
class CStepPushButton : public ZEVCustomPushButton
{
    Q_OBJECT
public:
    CStepPushButton(int nStep, QWidget* parent = nullptr);

    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    int Step() const { return m_step; }

    bool cDrawContent(QPainter* painter, QStyleOption* option) override;

private:
    int m_step;
    bool m_selected = false;
    QString m_iconSelected;
    QString m_iconNormal;
    QString m_badgeSelected;
    QString m_badgeNormal;
};

// The step buttons one above the other; a click on another step announces it.
class TqLoEditStepWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit TqLoEditStepWidget(QWidget* parent = nullptr);

    // Nothing happens for the step already selected.
    void SetCurrentStep(int nIndex);
    int CurrentStep() const { return m_currentIndex; }
    CStepPushButton* StepButton(int nIndex) const { return m_buttons.value(nIndex); }

signals:
    void SigListOptionsChanged(int nIndex);

public slots:
    void onItemBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    int m_currentIndex = -1;
    QMap<int, CStepPushButton*> m_buttons;
};

// "Step N" and what the step is for.
class SchemeIndexDesWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit SchemeIndexDesWidget(QWidget* parent = nullptr);

    void SetStepIndex(int nStep);
    ZEVCustomLabel* TitleLabel() const { return m_title; }
    ZEVCustomLabel* DescriptionLabel() const { return m_description; }

protected:
    void changeEvent(QEvent* event) override;

private:
    ZEVCustomLabel* m_title;
    ZEVCustomLabel* m_description;
    int m_step = 0;
};
