#pragma once
// Colour processing rows: the colour feature's hue, saturation and
// brightness histograms (read only), and the white-balance (one row R, G, B
// of integers 0-4095) and colour-matrix (three rows of decimals -15.99 to
// 15.99) forms over a comma-separated text parameter.
#include <QWidget>

#include <memory>

#include "TqLoOneParamWidget.h"
#include "ZEVCustomTableWidget.h"

class QHistogramGraphic;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomPushButton;

namespace TqLoParseUIXml {
class ColorFeatureParamValue;
class FloatParamValue;
class IntegerParamValue;
} // namespace TqLoParseUIXml

class TqLoColorFeatureParamWidget : public TqLoOneParamWidget
{
public:
    TqLoColorFeatureParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    void RetranslateUi() override;

    QHistogramGraphic* Histogram(int channel) const { return pHistograms[channel]; }

private:
    TqLoParseUIXml::ColorFeatureParamValue* pFeature;
    QHistogramGraphic* pHistograms[3] = {nullptr, nullptr, nullptr};
    ZEVCustomLabel* pCaptions[3] = {nullptr, nullptr, nullptr};
};

// One cell's line edit while the form is edited; clamps and formats what
// was typed with the ordinary value classes.
class ParseUIXmlFormValueWidget : public QWidget
{
public:
    ParseUIXmlFormValueWidget(QWidget* parent, int nIndex);
    ~ParseUIXmlFormValueWidget() override;

    void SetRange(bool bDecimal, double dMin, double dMax);
    // "0" for an empty cell; else the clamped number, written back formatted.
    QString GetText();
    ZEVCustomLineEdit* LineEdit() const { return pLineEdit; }

private:
    bool bDecimal = false;
    ZEVCustomLineEdit* pLineEdit;
    std::unique_ptr<TqLoParseUIXml::FloatParamValue> pFloat;
    std::unique_ptr<TqLoParseUIXml::IntegerParamValue> pInteger;
};

class TqLoFormParamWidget;

// The table of one form: plain cells to show, line edits to edit.
class ParseUIXmlFormWidget : public ZEVCustomTableWidget
{
public:
    explicit ParseUIXmlFormWidget(TqLoFormParamWidget* pEditor);

    void InitCells(int nRows, int nColumns);
    void ToggleEditMode();
    QString FormToString();
    void StringToForm(const QString& text);
    bool IsEditMode() const { return bEditMode; }
    ParseUIXmlFormValueWidget* CellEditor(int row, int column) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool bEditMode = false;
    bool bStyled = false;
    TqLoFormParamWidget* pEditor;
};

// What the white-balance and colour-matrix editors share: an Edit button
// over the form, the value text in, the committed text out.
class TqLoFormParamWidget : public TqLoOneParamWidget
{
public:
    int CreateValueControl(QBoxLayout* row) override;
    void UpdateWidget() override;
    void RetranslateUi() override;

    void ToggleEdit();
    // A cell finished editing: the whole form's text is the value.
    void CommitForm();
    virtual bool IsDecimal() const = 0;
    ParseUIXmlFormWidget* Form() const { return pForm; }
    ZEVCustomPushButton* EditButton() const { return pEditButton; }

protected:
    using TqLoOneParamWidget::TqLoOneParamWidget;

    ParseUIXmlFormWidget* pForm = nullptr;
    ZEVCustomPushButton* pEditButton = nullptr;
};

class TqLoAwbFormParamWidget : public TqLoFormParamWidget
{
public:
    TqLoAwbFormParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    bool IsDecimal() const override { return false; }
};

class TqLoCcmFormParamWidget : public TqLoFormParamWidget
{
public:
    TqLoCcmFormParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    bool IsDecimal() const override { return true; }
};
