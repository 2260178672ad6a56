#pragma once
// The key a user presses for one typed character: digits, letters, the signs
// and separators of numbers, and Return for a carriage return; anything else
// types as Space.

#include <QChar>
#include <Qt>

namespace testing_support {

inline Qt::Key KeyOf(QChar c)
{
    if (c.isDigit()) return static_cast<Qt::Key>(Qt::Key_0 + c.digitValue());
    if (c.isLetter()) return static_cast<Qt::Key>(Qt::Key_A + (c.toUpper().unicode() - u'A'));
    switch (c.unicode()) {
    case u'-': return Qt::Key_Minus;
    case u'+': return Qt::Key_Plus;
    case u',': return Qt::Key_Comma;
    case u'.': return Qt::Key_Period;
    case u'\r': return Qt::Key_Return;
    default: return Qt::Key_Space;
    }
}

}  // namespace testing_support
