#pragma once
// Whether a widget that joins the widget library's helper hears of its
// polish and of a language change: its class must hand its events to the
// library (cWidgetEvent) from its own event(). The rules below, added to the
// widget's own sheet (more specific than the sheets views set themselves),
// select by the property the library sets at polish and changes with the
// language, so the widget's text colour shows both; a class that declares that
// property itself still needs the style selector the library sets at polish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <functional>

#include "ZEVCustom.h"

namespace lotqr::test {

inline ::testing::AssertionResult FollowsTheLibrarysLanguageSheet(const std::function<QWidget*(QWidget*)>& make)
{
    ZEVCustom::setLanguage(1);
    QApplication::processEvents();
    QColor english;
    QColor chinese;
    QString selector;
    {
        QWidget top;
        QWidget* widget = make(&top);
        widget->setStyleSheet(widget->styleSheet() + QStringLiteral("\n*[LanguageString=\"ENG\"] { color: #0000AA; }"
                                                                    "\n*[LanguageString=\"CH\"] { color: #00AA00; }"));
        widget->ensurePolished();
        english = widget->palette().color(QPalette::WindowText);
        selector = widget->property("zevSelector").toString();
        ZEVCustom::setLanguage(0);
        QApplication::processEvents();
        chinese = widget->palette().color(QPalette::WindowText);
    }
    ZEVCustom::setLanguage(1);
    QApplication::processEvents();
    if (selector.isEmpty())
        return ::testing::AssertionFailure() << "no style selector once polished";
    if (english != QColor(0x00, 0x00, 0xAA))
        return ::testing::AssertionFailure() << "not selected as English once polished: " << english.name().toStdString();
    if (chinese != QColor(0x00, 0xAA, 0x00))
        return ::testing::AssertionFailure() << "not restyled for Chinese: " << chinese.name().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace lotqr::test
