#pragma once
// Page-size choice, previous and next, seven numbered page buttons and two
// "..." buttons that jump five pages. The owner gives the item total; the
// control works out the pages and reports the user's moves. Only the user's
// moves emit: the setters change the state silently. GUI thread only.
#include <QFrame>
#include <QList>

class QButtonGroup;
class ZEVCustomComboBox;
class ZEVCustomPushButton;

class ZEVCustomPagingCtrl : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kButtonCount = 7;

    explicit ZEVCustomPagingCtrl(QWidget* parent = nullptr);

    void setPageNumberList(const QList<int>& sizes);
    void setPageNumberIndex(int index);
    void setCurrentPage(int page);
    void setTotalNum(int total);
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    int pageSize() const { return m_pageSize; }

    // For tests and screenshots.
    ZEVCustomComboBox* PageSizeBox() const { return m_sizeBox; }
    ZEVCustomPushButton* PreviousButton() const { return m_previous; }
    ZEVCustomPushButton* NextButton() const { return m_next; }
    ZEVCustomPushButton* BackGroupButton() const { return m_backGroup; }
    ZEVCustomPushButton* ForwardGroupButton() const { return m_forwardGroup; }
    ZEVCustomPushButton* PageButton(int i) const { return m_pageButtons.value(i); }

signals:
    void currentChange(int cur, int pre);
    void pageNumberChange(int pageNumber);

public slots:
    void onPageNumberChange(int index);
    void onPreButtonClick();
    void onNextButtonClick();
    void onPreGroupButtonClick();
    void onNextGroupButtonClick();
    void onPageButtonClick(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void MoveTo(int page);
    void RecountPages();
    void updatePageButtons();
    void ShowNumbers(int first, int offset);
    void RetranslateSizes();

    int m_total = 0;
    int m_pageCount = 0;
    int m_pageSize = 0;
    int m_currentPage = 0;
    int m_offset = 0;
    ZEVCustomComboBox* m_sizeBox;
    ZEVCustomPushButton* m_previous;
    ZEVCustomPushButton* m_next;
    ZEVCustomPushButton* m_backGroup;
    ZEVCustomPushButton* m_forwardGroup;
    QButtonGroup* m_group;
    QList<ZEVCustomPushButton*> m_pageButtons;
};
