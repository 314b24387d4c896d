#pragma once
// The "IO Control" table of the IO settings page: one row per IO line with
// its label, mode, trigger activation, debounce time and polarity text. The
// list and spin box editors in the cells send each edit as a device node
// triple; the records of the last fill turn a chosen mode text back into its
// entry value.
#include <QList>

#include "TqLoIOSettingInterface.h"
#include "ZEVCustomTableWidget.h"

class TableView : public ZEVCustomTableWidget
{
    Q_OBJECT
public:
    enum Column { ColumnName = 0, ColumnMode, ColumnTrigger, ColumnDebouncer, ColumnPolar, ColumnCount };

    explicit TableView(QWidget* parent = nullptr);

    // nLines rows; the table's height follows (38 px a row, 34 px header).
    void SetLineCount(int nLines);
    // Fills as many rows as both the table and the list have; sends nothing.
    void SetLineInfoList(QList<IOLineInfo> lines);

signals:
    void SigSendNodeValue(ParamType enType, QString strNodeName, int nValue);

public slots:
    void OnSpinBoxValueChanged(double dValue);
    void OnComboBoxValueChanged(QString strValue);

protected:
    void changeEvent(QEvent* event) override;
    void doItemsLayout() override;

private:
    void RetranslateUi();
    void FillCell(int row, int column, const IOLineInfo& line);
    void FillList(int row, int column, const QMap<int, QString>& entries, const QString& current, bool zeroMargins);
    void FillSpinBox(int row, int column, const IOLineInfo& line);
    void DropEditor(int row, int column, QTableWidgetItem* item);

    QList<IOLineInfo> lines;
    bool filling = false;
};
