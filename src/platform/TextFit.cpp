#include "platform/TextFit.h"

#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/FlexGridModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// The text as drawn: a mnemonic "&" is not shown, "&&" shows one "&".
QString Shown(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace('\x01', '&');
    return text;
}

int TextWidth(const QWidget& widget, const QString& text)
{
    int widest = 0;
    for (const QString& line : Shown(text).split('\n'))
        widest = std::max(widest, widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

QString Where(const QWidget& widget, const QString& text, int needs, int has)
{
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(widget.objectName(), text).arg(needs).arg(has);
}

void CheckLabel(const QLabel& label, QStringList& found)
{
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(0, label.indent());
    if (label.wordWrap()) {
        const int needs = label.heightForWidth(label.width());
        if (needs > label.height()) found << Where(label, label.text(), needs, label.height()) + " (height)";
        return;
    }
    // A label that leaves out the middle of a long text (a path) shows what
    // fits, and the whole text as its tip.
    const QVariant shown = label.property("shownText");
    const int needs = TextWidth(label, shown.isValid() ? shown.toString() : label.text());
    if (needs > room) found << Where(label, label.text(), needs, room);
}

void CheckButton(const QAbstractButton& button, QStringList& found)
{
    if (button.text().isEmpty()) return;
    // A tool button that shows only its picture draws no text.
    if (const auto* tool = qobject_cast<const QToolButton*>(&button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    int room = button.width();
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
        const bool check = qobject_cast<const QCheckBox*>(&button) != nullptr;
        room -= button.style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                            nullptr, &button);
        room -= button.style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                            nullptr, &button);
    } else {
        // The room the style draws a button's label in.
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
        if (!button.icon().isNull()) room -= button.iconSize().width() + 4;
    }
    const int needs = TextWidth(button, button.text());
    if (needs > room) found << Where(button, button.text(), needs, room);
}

// The room the style gives a list's text beside its arrow and frame (one
// pixel each side, as the label is drawn).
int ComboTextRoom(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return field.width() - 2;
}

void CheckCombo(const QComboBox& combo, QStringList& found)
{
    const int room = ComboTextRoom(combo);
    for (int i = 0; i < combo.count(); ++i) {
        const int needs = TextWidth(combo, combo.itemText(i));
        if (needs > room) found << Where(combo, combo.itemText(i), needs, room);
    }
}

// A database column name: a type prefix and a capital (sCode, oleFoto), or a key.
bool InternalName(const QString& heading)
{
    static const QRegularExpression name(QStringLiteral("^(ID_|(s|n|d|b|m|f|l|o|ole)[A-Z])"));
    return name.match(heading).hasMatch();
}

void CheckHeader(const QHeaderView& header, QStringList& found)
{
    if (header.orientation() != Qt::Horizontal || !header.model()) return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) <= 0) continue;
        const QString heading = header.model()->headerData(section, Qt::Horizontal).toString();
        if (InternalName(heading)) found << Where(header, heading, 0, 0) + " (internal name)";
        QFont font = header.font();
        const QVariant role = header.model()->headerData(section, Qt::Horizontal, Qt::FontRole);
        if (role.canConvert<QFont>()) font = role.value<QFont>();
        const int needs = QFontMetrics(font).horizontalAdvance(heading) + 6;
        if (needs > header.sectionSize(section))
            found << Where(header, heading, needs, header.sectionSize(section)) + " (heading)";
    }
}

// A list or tree of Qt's own (the file dialogs' details) whose column is
// narrower than the texts of its rows in sight.
void CheckItemColumns(const QAbstractItemView& view, const QHeaderView& header, QStringList& found)
{
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) <= 0) continue;
        // The last column runs to the view's edge; its text has the room there is.
        if (header.stretchLastSection() && header.visualIndex(section) == header.count() - 1) continue;
        const int needs = view.sizeHintForColumn(section);
        if (needs > header.sectionSize(section))
            found << Where(view, header.model()->headerData(section, Qt::Horizontal).toString(), needs,
                           header.sectionSize(section)) + " (column)";
    }
}

// A grid of a window of its own (a dialog, the library beside the plans)
// opens with its columns in sight: a heading that the grid's right edge cuts
// is read as "Een". The plan windows in the main window leave their many
// columns to the scroll bar.
void CheckColumnInSight(const flex::FlexGrid& grid, long col, QStringList& found)
{
    if (qobject_cast<const QMainWindow*>(grid.window()) || grid.FixedRows() <= 0) return;
    const int left = grid.columnViewportPosition(int(col));
    const int right = left + grid.columnWidth(int(col));
    const int room = grid.viewport()->width();
    if (left < room && right > room)
        found << Where(grid, QString::fromStdString(grid.TextMatrix(0, col)), right - left, room - left) +
                     " (heading cut by the grid's edge)";
}

// The program's grid: its heading rows are never meant to be cut, nor, in a
// dialog, the cells of a column whose texts come from a list of choices (the
// plan's own views leave a column's width to the user).
void CheckGrid(const flex::FlexGrid& grid, QStringList& found)
{
    const auto* model = dynamic_cast<const flex::FlexGridModel*>(grid.model());
    if (!model) return;
    const bool inDialog = qobject_cast<const QDialog*>(grid.window()) != nullptr;
    for (long col = 0; col < grid.Cols(); ++col) {
        if (grid.ColHidden(col) || grid.columnWidth(int(col)) <= 0) continue;
        const bool choices = inDialog && grid.ColComboList(col).find('|') != std::string::npos;
        const long last = choices ? grid.Rows() : std::min(grid.FixedRows(), grid.Rows());
        for (long row = 0; row < last; ++row) {
            const int viewRow = model->ViewRow(row);
            if (viewRow < 0 || grid.RowHidden(row)) continue;
            const QModelIndex index = model->index(viewRow, int(col));
            const QString text = model->data(index, Qt::DisplayRole).toString();
            if (text.isEmpty() || grid.columnSpan(viewRow, int(col)) > 1) continue;
            const QVariant role = model->data(index, Qt::FontRole);
            const QFont font = role.canConvert<QFont>() ? role.value<QFont>() : grid.font();
            const int needs = QFontMetrics(font).horizontalAdvance(text) + 6;
            if (needs > grid.columnWidth(int(col)))
                found << Where(grid, text, needs, grid.columnWidth(int(col))) + (row < grid.FixedRows() ? " (heading)" : " (cell)");
        }
        CheckColumnInSight(grid, col, found);
    }
}

}  // namespace

QStringList ClippedTexts(const QWidget& window)
{
    QStringList found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->width() <= 0) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) CheckLabel(*label, found);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) CheckButton(*button, found);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) CheckCombo(*combo, found);
        else if (const auto* grid = dynamic_cast<const flex::FlexGrid*>(widget)) CheckGrid(*grid, found);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
            CheckHeader(*header, found);
            if (dynamic_cast<const flex::FlexGrid*>(header->parentWidget())) continue;
            if (const auto* view = qobject_cast<const QAbstractItemView*>(header->parentWidget());
                view && header->orientation() == Qt::Horizontal && view->isVisibleTo(&window))
                CheckItemColumns(*view, *header, found);
        }
    }
    return found;
}

}  // namespace platform
