#pragma once
// The dialogs that ask for a scheme name and check it before they accept:
// the target of a copy, the first name of an "Untitled" scheme, the name of
// a save-as. They share the input rule (see SchemeNames) and differ in their
// texts and the order of their checks.
#include <QStringList>

#include "ZEVCustomMainWindow.h"

class QHBoxLayout;
class ZEVCustomLabel;
class ZEVCustomLineEdit;

class SchemeNameDialog : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // Builds the widgets and texts; false leaves the dialog empty.
    bool InitUi();
    void ReleaseUi() {}
    // Keeps the name and shows it in the edit.
    void SetSchemeName(const QString& name);
    void SetExistingSchemeNames(QStringList names) { m_existing = std::move(names); }
    QString GetSchemeName() const;
    ZEVCustomLineEdit* NameEdit() const { return m_edit; }

public slots:
    // Accepts only a name that passes every check; a refusal is shown and
    // the dialog stays open with the edit as it was.
    void cOnOKClicked() override;

protected:
    explicit SchemeNameDialog(QWidget* parent);
    // The name field takes the keyboard: typing replaces the proposed name.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The refusal text for a name, in the dialog's own order of checks;
    // empty when it passes.
    virtual QString Refusal(const QString& name) = 0;
    virtual QString Title() const = 0;
    // Runs after every check passed, before the dialog accepts.
    virtual void Accepted(const QString& name) { Q_UNUSED(name); }

    static bool TooLong(const QString& name);
    static bool IsUntitled(const QString& name);
    bool IsExisting(const QString& name) const { return m_existing.contains(name); }
    void ForgetExisting(const QString& name) { m_existing.removeOne(name); }
    const QString& GivenName() const { return m_givenName; }
    // Keeps the given name and shows text in the edit.
    void SetGivenName(const QString& name, const QString& text);
    void RetranslateUi();

private:
    ZEVCustomLabel* m_label = nullptr;
    ZEVCustomLineEdit* m_edit = nullptr;
    QHBoxLayout* m_row = nullptr;
    QString m_givenName;
    QStringList m_existing;
};

// The target name of a copy; reports it by a signal from its OK handling,
// in which the copy runs. Built by its constructor; deletes itself on close.
class SchemeCopyWidget : public SchemeNameDialog
{
    Q_OBJECT
public:
    explicit SchemeCopyWidget(QWidget* parent = nullptr);
    // The edit then proposes "<name>_Copy".
    void SetSourceName(const QString& name);
    // True while the OK handling (and the copy in it) is on the stack.
    bool IsBusy() const { return m_busy; }
    // Closes now, or once the running OK handling is done.
    void CloseWhenIdle();

signals:
    void SigCopyScheme(QString strSchemeName, QString strDstSchemeName);

public slots:
    void cOnOKClicked() override;

protected:
    QString Refusal(const QString& name) override;
    QString Title() const override;
    void Accepted(const QString& name) override;

private:
    bool m_busy = false;
    bool m_closeWhenIdle = false;
};

// The first name of a scheme still called "Untitled", asked before its save.
class SchemeNamingWidget : public SchemeNameDialog
{
    Q_OBJECT
public:
    explicit SchemeNamingWidget(QWidget* parent = nullptr);

protected:
    QString Refusal(const QString& name) override;
    QString Title() const override;
};

// The new name of a save-as; the scheme's own name (the given one) passes
// the duplicate check.
class SchemeSaveAsWidget : public SchemeNameDialog
{
    Q_OBJECT
public:
    explicit SchemeSaveAsWidget(QWidget* parent = nullptr);

protected:
    QString Refusal(const QString& name) override;
    QString Title() const override;
};
