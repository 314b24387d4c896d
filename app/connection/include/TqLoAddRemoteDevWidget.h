#pragma once
// "Add Camera Remotely": the user types the IPv4 address of a camera that
// broadcast discovery cannot find. The dialog only collects and checks the
// address; the last one typed (confirmed or not) is remembered in the local
// settings as "AddCamera/IP" and proposed next time.
#include "ZEVCustomMainWindow.h"

class QHBoxLayout;
class ZEVCustomLabel;
class ZEVCustomLineEdit;

class TqLoAddRemoteDevWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TqLoAddRemoteDevWidget(QWidget* parent = nullptr);
    // Remembers the edit's text, whatever it is.
    ~TqLoAddRemoteDevWidget() override;

    // False when a part could not be made; call ReleaseUi then, and do not show it.
    bool InitUi();
    void ReleaseUi();
    // The typed address; empty without an edit.
    QString GetIP() const;
    void RetranslateUi();

    ZEVCustomLineEdit* IpEdit() const { return m_ipEdit; }
    ZEVCustomLabel* IpLabel() const { return m_ipLabel; }

public slots:
    void cOnOKClicked() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ZEVCustomLabel* m_ipLabel = nullptr;
    ZEVCustomLineEdit* m_ipEdit = nullptr;
    QHBoxLayout* m_row = nullptr;
};
