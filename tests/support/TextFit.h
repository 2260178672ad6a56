#pragma once
// The text-fit check of the windows' tests: see platform/TextFit.h.

#include "platform/TextFit.h"

// What the windows' tests measure with it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace testing_support {

using platform::ClippedTexts;

}  // namespace testing_support
