#pragma once
// The translucent bar along the top of a square of the grid frame: a title
// and two icon buttons, whose clicks it reports with the square's id.
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;

class SquareWidgetToolBar : public QWidget {
    Q_OBJECT
public:
    // Throws std::bad_alloc when a child or the connection cannot be made.
    explicit SquareWidgetToolBar(QWidget* parent = nullptr);

    void SetID(int nID);
    int GetID() const;
    void SetTitle(const QString& title);
    // Needs three pictures: normal, hover and pressed, disabled. Bit 0 of
    // nBtnType is button 1, bit 1 button 2; each takes the first picture's size.
    void SetBtnIcon(int nBtnType, const QStringList& icons);
    void SetBtnVisible(int nBtnType, bool bVisible);

signals:
    void SigBtnClicked(int nID, int nBtnType);

private slots:
    void OnBtnClicked(int nIndex);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_id = -1;
    QLabel* m_title = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QButtonGroup* m_group = nullptr;
};
