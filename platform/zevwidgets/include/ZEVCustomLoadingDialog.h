#pragma once
// Busy indicator while the GUI thread waits. The statics keep one
// application-modal instance per id; a later show with the same id replaces
// the text. An instance made by the caller is a private one (SetLabelText,
// show, hide). It never keeps the keyboard: a modal dialog, or else the
// window that had it before, gets it back. GUI thread only.
#include <QDialog>
#include <QPointer>

class QWindow;
class ZEVCustomDynamicWidget;
class ZEVCustomLabel;

class ZEVCustomLoadingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZEVCustomLoadingDialog(QWidget* parent = nullptr);

    void SetLabelText(const QString& text);
    QString labelText() const;

    // Creates the instance of an id ahead of its first show.
    static void initLoading(int id = 0);
    static void showLoading(const QString& text, int id = 0);
    static void hideLoading(int id = 0);
    static bool isLoading(int id = 0);
    // The instance of an id, or null.
    static ZEVCustomLoadingDialog* loadingDialog(int id = 0);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Whether the keys go to its window.
    bool HasKeyboard() const;
    void OnFocusWindowChanged(QWindow* window);
    // Activates the open modal dialog, or else the window that had the
    // keyboard before it.
    void ReturnKeyboard();

    ZEVCustomDynamicWidget* m_spinner;
    ZEVCustomLabel* m_label;
    // The last other window that had the keyboard.
    QPointer<QWindow> m_keyboardOwner;
};
