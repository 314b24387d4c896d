#include "ZEVCustomModalHook.h"

#include "ZEVCustomMainWindow.h"

namespace {
ZEVCustomModalHook* g_active = nullptr;
}

ZEVCustomModalHook::ZEVCustomModalHook(int defaultAnswer)
    : m_outer(g_active), m_defaultAnswer(defaultAnswer)
{
    g_active = this;
}

ZEVCustomModalHook::~ZEVCustomModalHook()
{
    g_active = m_outer;
}

ZEVCustomModalHook* ZEVCustomModalHook::active()
{
    return g_active;
}

int ZEVCustomModalHook::takeAnswer()
{
    return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
}

QString ZEVCustomModalHook::takeFileAnswer()
{
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

int ZEVCustomModalHook::runDialog(ZEVCustomMainWindow* dialog)
{
    ZEVCustomModalRecord r = dialog->cDescribeModal();
    dialog->setResult(0);
    int result = 0;
    if (r.kind != QLatin1String("dialog")) {
        result = takeAnswer();
        dialog->setResult(result);
    } else if (m_handler) {
        // Recorded first, so that boxes the handler triggers come after it.
        const int index = m_records.size();
        m_records << r;
        result = m_handler(dialog);
        m_records[index].answer = result;
        return result;
    } else {
        const int index = m_records.size();
        m_records << r;
        if (takeAnswer() == 1)
            dialog->cOnOKClicked();
        else
            dialog->cOnCancelClicked();
        result = dialog->result();
        m_records[index].answer = result;
        return result;
    }
    r.answer = result;
    m_records << r;
    return result;
}
