#include "RapportDef/ucbo.h"

#include <QLineEdit>

ucbo::ucbo(QWidget* parent)
    : uComboBase(parent, 2295, false),
      binding_([this] { return Combo().currentText(); }, [this](const QString& text) { Combo().setEditText(text); })
{
    // The chosen or typed text goes to the column as the user leaves it.
    connect(Combo().lineEdit(), &QLineEdit::editingFinished, this, [this] { binding_.WriteColumn(); });
    connect(&Combo(), &QComboBox::activated, this, [this] { binding_.WriteColumn(); });
}
