#pragma once
// Editors that choose on a picture: code types from a grid of code pictures
// (a bit mask in one integer parameter) and a hue range on a colour wheel
// (two integer parameters in degrees).
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <memory>

#include "TqLoOneParamWidget.h"
#include "TqLoParamValue.h"

class ZEVCustomComboBox;
class TqLoCodeSelectWidget;

struct CODE_ITEM {
    bool bChecked = false;
    qint64 Value = -1;
    QRect rcIcon;
    QRect rcText; // the caption under the picture, as wide as the caption needs
    QPixmap pixIcon;
    QString strText;
};

// The pop-up grid of code pictures, two to a row, a check mark on the chosen.
class CInterCodeWidget : public ZEVCustomWidget
{
public:
    CInterCodeWidget(TqLoCodeSelectWidget* pEditor);

    void SetItems(const QList<TqLoParseUIXml::EnumEntryInfo>& entries, qint64 nMask);
    QString JoinCheckedTexts() const;
    qint64 Mask() const { return nMask; }
    const std::vector<std::unique_ptr<CODE_ITEM>>& Items() const { return listItems; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect CaptionRect(const QRect& icon, const QString& text) const;

    TqLoCodeSelectWidget* pEditor;
    qint64 nMask = -1;
    std::vector<std::unique_ptr<CODE_ITEM>> listItems;
    QPixmap pixCheck;
};

class TqLoCodeSelectWidget : public TqLoOneParamWidget
{
public:
    TqLoCodeSelectWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void RetranslateUi() override;

    // The grid's mask changed by a click.
    void OnCodeSelectionChanged();
    ZEVCustomComboBox* ComboBox() const { return pComboBox; }
    CInterCodeWidget* Grid() const { return pGrid; }

private:
    TqLoParseUIXml::EnumParamValue* pTypeList = nullptr;
    TqLoParseUIXml::Node* pMaskNode = nullptr;
    ZEVCustomComboBox* pComboBox = nullptr;
    CInterCodeWidget* pGrid = nullptr;
};

// A hue disc with two handles (lower and upper hue) and the arc between
// them; a drag reports its hue once, on release.
class CColorRangeWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit CColorRangeWidget(QWidget* parent);

    void SetLowerHue(int nHue);
    void SetUpperHue(int nHue);
    int LowerHue() const { return nLowerHue; }
    int UpperHue() const { return nUpperHue; }
    QPoint LowerOffset() const { return ptLower; }
    QPoint UpperOffset() const { return ptUpper; }

    // The handle's offset from the centre for a hue (radius 61).
    static QPoint HueToPoint(int nHue);
    // The colour a hue is painted in.
    static QColor HueColor(int nHue);
    static QPoint Centre() { return QPoint(121, 101); }

signals:
    void sigSendMinH(int nMinH);
    void sigSendMaxH(int nMaxH);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int PointToHue() const;

    QPoint ptPress;
    QPoint ptCurrent;
    QRect rcLower;
    QRect rcUpper;
    bool bDragLower = false;
    bool bDragUpper = false;
    QPoint ptLower;
    QPoint ptUpper;
    int nLowerHue = 0;
    int nUpperHue = 0;
    int nLowerAtPress = 0;
    int nUpperAtPress = 0;
};

class TqLoColorRangeParamWidget : public TqLoOneParamWidget
{
public:
    TqLoColorRangeParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void UpdateWidget() override;

    CColorRangeWidget* Wheel() const { return pWheel; }

private:
    CColorRangeWidget* pWheel = nullptr;
    TqLoParseUIXml::Node* pLowerNode = nullptr;
    TqLoParseUIXml::Node* pUpperNode = nullptr;
    TqLoParseUIXml::IntegerParamValue* pLowerValue = nullptr;
    TqLoParseUIXml::IntegerParamValue* pUpperValue = nullptr;
};
