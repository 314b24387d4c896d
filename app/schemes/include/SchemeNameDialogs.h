#pragma once
// The dialogs that ask for a scheme name (new scheme, save as), in their
// least form until scheme management lands. exec returns 1 when accepted.
#include <QStringList>

#include "ZEVCustomMainWindow.h"

class QLineEdit;

class SchemeNameDialog : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit SchemeNameDialog(const QString& title, QWidget* parent = nullptr);

    bool InitUi();
    void SetSchemeName(const QString& name);
    void SetExistingSchemeNames(const QStringList& names) { m_existing = names; }
    QString GetSchemeName() const;

public slots:
    // Accepts only a name that is valid and not taken.
    void cOnOKClicked() override;

private:
    const QString m_title;
    QLineEdit* m_edit = nullptr;
    QStringList m_existing;
};

class SchemeNamingWidget : public SchemeNameDialog
{
    Q_OBJECT
public:
    explicit SchemeNamingWidget(QWidget* parent = nullptr);
};

class SchemeSaveAsWidget : public SchemeNameDialog
{
    Q_OBJECT
public:
    explicit SchemeSaveAsWidget(QWidget* parent = nullptr);
};
