#pragma once
// Shared pieces of the editor tests: rows read from UI XML snippets, their
// editors laid out as the panel lays them out, action spies, user input on
// the library's controls, and a language scope.
#include <QSignalSpy>
#include <QString>
#include <QWidget>

#include <memory>

#include "TqLoOneParamWidget.h"
#include "TqLoParseUIXmlNode.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace editortest {

// One Node element read with its group, and its editor made by the factory
// and laid out (InitWidget) in a shown host widget. The row's value starts
// unlocked, as the panel's first read leaves it, or locked, as the panel
// builds it.
struct Row {
    TqLoParseUIXml::Node root;
    TqLoParseUIXml::Node* node = nullptr;
    QWidget host;
    TqLoOneParamWidget* editor = nullptr;
    std::unique_ptr<QSignalSpy> actions;

    // (action, node) of every sigAction so far.
    QList<QPair<int, TqLoParseUIXml::Node*>> reported() const;
};
// nodeXml: one Node element; groupAttributes: the Group's attributes.
std::unique_ptr<Row> MakeRow(const QString& nodeXml, bool dark = true, const QString& groupAttributes = QString(),
                             bool locked = false);

// The first child of the editor of the given class.
template <class T>
T* ControlOf(QWidget* editor)
{
    return editor->findChild<T*>();
}

// A press at one x, moves over the others and a release at the last, as a
// user drags a slider (events sent directly, so no pointer is needed).
void Drag(QWidget* slider, const QList<int>& xs);

// Chinese (true) or English everywhere, with the plugin's translation.
class LanguageScope : public lotqr::test::LanguageScope {
public:
    explicit LanguageScope(bool chinese) : lotqr::test::LanguageScope(chinese, QStringLiteral("tqloparseuixml_zh.qm")) {}
};

} // namespace editortest
