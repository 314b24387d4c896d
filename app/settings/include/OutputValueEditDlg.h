#pragma once
// "Edit": the texts a status item of the output format sends for OK and for
// NG. Both are required; they are stored trimmed and cut to what the camera
// keeps. Talks to no camera.
#include <QString>

#include "ZEVCustomMainWindow.h"

class ZEVCustomLabel;
class ZEVCustomLineEdit;

class OutputValueEditDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // Bytes of UTF-8 the camera keeps of either value.
    static constexpr int kOutputValueBytes = 31;

    OutputValueEditDlg(QString okValue, QString ngValue, QWidget* parent = nullptr);

    // Meaningful after exec() returned 1.
    void GetValues(QString& okValue, QString& ngValue) const;

    // The parts, for tests.
    ZEVCustomLineEdit* OkEdit() const { return m_okEdit; }
    ZEVCustomLineEdit* NgEdit() const { return m_ngEdit; }

public slots:
    void cOnOKClicked() override;

private:
    bool InitUi();

    QString m_okValue;
    QString m_ngValue;
    ZEVCustomLabel* m_okLabel = nullptr;
    ZEVCustomLabel* m_ngLabel = nullptr;
    ZEVCustomLineEdit* m_okEdit = nullptr;
    ZEVCustomLineEdit* m_ngEdit = nullptr;
};
