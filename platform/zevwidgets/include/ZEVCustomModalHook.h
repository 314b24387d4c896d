#pragma once
// Test hook: while an instance exists, every modal run of a library dialog
// (message boxes, the save-done hint, any ZEVCustomMainWindow::exec) and every
// library file dialog returns at once instead of blocking. Each run is
// recorded; the answer comes from the queue, else the default answer.
//
//   ZEVCustomModalHook hook;            // answers 1 (OK) by default
//   hook.queueAnswer(2);                // the next box is cancelled
//   ... code under test ...
//   EXPECT_EQ(hook.last().text, "Make sure the IP address is valid.");
//
// For a dialog that is not a message box, answer 1 runs its OK handling
// (cOnOKClicked) and the call returns the dialog's result; any other answer
// rejects it. A dialog handler sees the dialog first and decides itself.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class ZEVCustomMainWindow;

struct ZEVCustomModalRecord
{
    QString kind;      // "error", "warning", "information", "ask", "simple", "message",
                       // "dialog", "getSaveFileName", "getExistingDirectory"
    QString className; // of the dialog
    QString title;
    QString text;
    QString detail;    // second text, or the path of a save-done hint
    int buttons = 0;   // button flags: 1 OK, 2 Cancel
    int iconStyle = 0;
    int answer = 0;    // what the run returned
};

class ZEVCustomModalHook
{
public:
    explicit ZEVCustomModalHook(int defaultAnswer = 1);
    ~ZEVCustomModalHook();
    ZEVCustomModalHook(const ZEVCustomModalHook&) = delete;
    ZEVCustomModalHook& operator=(const ZEVCustomModalHook&) = delete;

    void setDefaultAnswer(int answer) { m_defaultAnswer = answer; }
    void queueAnswer(int answer) { m_answers << answer; }
    // Paths the file dialogs return, in order; an empty queue answers "".
    void queueFileAnswer(const QString& path) { m_files << path; }
    // Called for dialogs that are not message boxes; its result is returned.
    void setDialogHandler(std::function<int(ZEVCustomMainWindow*)> handler) { m_handler = std::move(handler); }

    const QVector<ZEVCustomModalRecord>& records() const { return m_records; }
    int count() const { return m_records.size(); }
    ZEVCustomModalRecord last() const { return m_records.isEmpty() ? ZEVCustomModalRecord() : m_records.last(); }
    void clear() { m_records.clear(); }

    // The innermost hook in effect, or null.
    static ZEVCustomModalHook* active();

    // Used by the library.
    int takeAnswer();
    QString takeFileAnswer();
    int runDialog(ZEVCustomMainWindow* dialog);
    void record(const ZEVCustomModalRecord& record) { m_records << record; }

private:
    ZEVCustomModalHook* m_outer;
    int m_defaultAnswer;
    QVector<int> m_answers;
    QStringList m_files;
    std::function<int(ZEVCustomMainWindow*)> m_handler;
    QVector<ZEVCustomModalRecord> m_records;
};
