#pragma once
// The grid of scheme cards of one camera, exactly one card per scheme name.
// It reads nothing from the camera: the page hands it the refresh thread's
// records and forwards the cards' requests.
#include <QMap>
#include <QStringList>

#include "SchemeInfo.h"
#include "ZEVCustomListWidget.h"

class SchemeExhibitWidget;

class SchemeListWidget : public ZEVCustomListWidget
{
    Q_OBJECT
public:
    SchemeListWidget(int cameraId, int multiCamera, QWidget* parent = nullptr);

    // Refreshes the card of info.strName, or puts a new one first.
    void AddOrUpdateScheme(SCHEME_INFO info);
    void RemoveScheme(const QString& name);
    void ClearSchemeList();
    void ClearAllSchemes();
    // Marks that card alone as current; an unknown or empty name marks none.
    void SetCurrentScheme(const QString& name);
    void SetSchemeSwitchParams(const QString& name, const SCHEME_SWITCH_PARAMS& params);
    // Sorted, whatever the order on screen.
    QStringList GetSchemeNames() const;
    // The card of a name, or null.
    SchemeExhibitWidget* Card(const QString& name) const { return m_cards.value(name); }

signals:
    void SigSwitchScheme(QString strSchemeName);
    void SigEditScheme(QString strSchemeName, bool bIsNeedSwitch);
    void SigCopyScheme(QString strSchemeName);
    void SigSetSchemeSwitchParams(QString strSchemeName, SCHEME_SWITCH_PARAMS stSwitchParams);
    void SigExportScheme(QString strSchemeName);

public slots:
    void OnSigDeleteScheme(QString strSchemeName);

private:
    QListWidgetItem* ItemOf(SchemeExhibitWidget* card) const;
    void DeleteCard(SchemeExhibitWidget* card);

    const int m_cameraId;
    const int m_multiCamera;
    QMap<QString, SchemeExhibitWidget*> m_cards; // owned by the list's items
};
