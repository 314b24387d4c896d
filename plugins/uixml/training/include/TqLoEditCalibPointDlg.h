#pragma once
// The calibration-point table of a calibration tool: translation rows, then
// rotation rows, each with image and physical coordinates and an angle. The
// dialog never calls the camera: every change goes out as
// SigNotifyCalibPointDataChanged, and the panel hands back what the camera
// holds then (SetCalibPoints).
#include <QList>
#include <QStringList>

#include "OxaCamDefine.h"
#include "ZEVCustomMainWindow.h"

class ZEVCustomPushButton;
class ZEVCustomTableWidget;

namespace TqLoParseUIXml {
class Node;
} // namespace TqLoParseUIXml

class TqLoEditCalibPointDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    using Node = TqLoParseUIXml::Node;

    TqLoEditCalibPointDlg(Node* pNode, QWidget* parent);

    // The rows of a camera or file text; the text's first line becomes the
    // layout of exported lines.
    QList<QStringList> ParseCalibPointText(const QString& text);
    // Shows the rows when the counts are in range and match them.
    void SetCalibPoints(const OXA_STRUCT_INTVALUE& translate, const OXA_STRUCT_INTVALUE& rotate,
                        const QList<QStringList>& rows);

    // What the table holds, for the panel and tests.
    const QList<QStringList>& CalibPoints() const { return m_rows; }
    ZEVCustomTableWidget* Table() const { return m_table; }
    ZEVCustomPushButton* ImportButton() const { return m_importButton; }
    ZEVCustomPushButton* ExportButton() const { return m_exportButton; }
    ZEVCustomPushButton* ClearButton() const { return m_clearButton; }

signals:
    void SigNotifyCalibPointDataChanged(TqLoParseUIXml::Node* pNode, int nTranslateTimes, int nRotateTimes,
                                        QString strData, QString strOperator);

public slots:
    void done(int result) override;
    void OnExportBtnClicked();
    void OnImportBtnClicked();
    void OnClearBtnClicked();
    void OnDeleteBtnClicked();
    void OnCommitData();

protected:
    void changeEvent(QEvent* event) override;

private:
    enum Column { ColumnId, ColumnType, ColumnFirstValue, ColumnLastValue = 6, ColumnOperation, ColumnCount };

    void CreateWidgets();
    void RetranslateUi();
    bool ValidateCalibPoints(const OXA_STRUCT_INTVALUE& translate, const OXA_STRUCT_INTVALUE& rotate,
                             const QList<QStringList>& rows);
    bool CountsInRange() const;
    void AddRow(int index, const QStringList& values);
    void UpdateRow(int index, const QStringList& values);
    void RemoveRow(int index);
    void RemoveAllRows();
    void FitTableHeight();
    QString TypeText(int index) const;
    // The table row of a cell widget, -1 when none.
    int RowOfCellWidget(QWidget* widget, int* column = nullptr) const;
    QString BuildCalibPointText() const;
    // 0 upload, 1 clear.
    void NotifyDataChanged(int mode);
    bool CheckFileName(const QString& path);
    void ShowError(const QString& text);
    void ShowWarning(const QString& text);

    Node* m_node;
    OXA_STRUCT_INTVALUE m_translate{};
    OXA_STRUCT_INTVALUE m_rotate{};
    QList<QStringList> m_rows;
    QString m_lineTemplate;
    // Set when the panel hands back the camera's points.
    bool m_cameraAnswered = false;
    ZEVCustomPushButton* m_importButton = nullptr;
    ZEVCustomPushButton* m_exportButton = nullptr;
    ZEVCustomPushButton* m_clearButton = nullptr;
    ZEVCustomTableWidget* m_table = nullptr;
};
