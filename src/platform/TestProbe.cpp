#include "platform/TestProbe.h"

#include "platform/TextFit.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/FlexGridModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleHints>
#include <QTableView>
#include <QTextBrowser>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>
#include <xcb/xproto.h>

#include <algorithm>

#include <unordered_map>
#include <vector>

namespace {

QString Geometry(const QWidget& widget)
{
    const QRect frame = widget.frameGeometry();
    const QPoint origin = widget.isWindow() ? frame.topLeft() : widget.mapTo(widget.window(), QPoint());
    return QStringLiteral("%1,%2,%3,%4").arg(origin.x()).arg(origin.y()).arg(frame.width()).arg(frame.height());
}

QString States(const QWidget& widget)
{
    return QStringLiteral("visible=%1 minimized=%2 maximized=%3 active=%4")
        .arg(widget.isVisible())
        .arg(widget.isMinimized())
        .arg(widget.isMaximized())
        .arg(widget.isActiveWindow());
}

QString Title(const QWidget& widget) { return widget.windowTitle().replace('\n', ' '); }

QString DataText(const ado::Variant& data)
{
    if (data.IsNull()) return QStringLiteral("Null");
    try {
        return QString::fromStdString(data.ToText());
    } catch (...) {
        return QStringLiteral("?");
    }
}

// Where the grid's visible rows and columns are on the screen (the centre of
// each, in screen pixels), so that a test can point the mouse at a cell.
QRect CellRect(const flex::FlexGrid& grid, long row, long col)
{
    const auto* model = dynamic_cast<const flex::FlexGridModel*>(grid.model());
    const int viewRow = model ? model->ViewRow(row) : -1;
    if (viewRow < 0 || col < 0 || col >= grid.Cols()) return {};
    return grid.visualRect(model->index(viewRow, int(col)));
}

void WritePlaces(QTextStream& out, const flex::FlexGrid& grid)
{
    if (!grid.isVisible()) return;
    const QWidget& port = *grid.viewport();
    const QRect inView = port.rect();
    const QPoint origin = port.mapToGlobal(QPoint());
    // Named as the window names its grid control, the cell grid's host.
    const QWidget* host = grid.parentWidget();
    const QString name = host && !host->objectName().isEmpty() ? host->objectName() : grid.objectName();
    out << "places \"" << name << "\" in \"" << Title(*grid.window()) << "\" cols";
    const long firstRow = grid.FixedRows() < grid.Rows() ? grid.FixedRows() : 0;
    for (long col = 0; col < grid.Cols(); ++col) {
        const QRect cell = CellRect(grid, firstRow, col);
        if (!cell.isEmpty() && inView.intersects(cell)) out << ' ' << col << ':' << origin.x() + cell.center().x();
    }
    out << " rows";
    for (long row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const QRect cell = CellRect(grid, row, 0);
        if (!cell.isEmpty() && inView.intersects(cell)) out << ' ' << row << ':' << origin.y() + cell.center().y();
    }
    out << '\n';
}

// A place on the screen, for a test that clicks there.
QString ScreenRect(const QWidget& widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint());
    return QStringLiteral("%1,%2,%3,%4").arg(origin.x()).arg(origin.y()).arg(widget.width()).arg(widget.height());
}

// The screen's x of the middle of each shown column, in the order of the
// cells; -1 for a column scrolled out of sight.
QString ColumnPlaces(const flex::FlexGrid& grid)
{
    QStringList places;
    const QWidget& port = *grid.viewport();
    for (long col = 0; col < grid.Cols(); ++col) {
        if (grid.ColHidden(col)) continue;
        const int x = grid.columnViewportPosition(int(col)) + grid.columnWidth(int(col)) / 2;
        places << QString::number(x < 0 || x >= port.width() ? -1 : port.mapToGlobal(QPoint(x, 0)).x());
    }
    return places.join(',');
}

// The screen's y of the middle of the row shown n-th; -1 when scrolled out
// of sight.
int RowPlace(const flex::FlexGrid& grid, long shown)
{
    const QWidget& port = *grid.viewport();
    if (shown < 0) return -1;
    const int y = grid.rowViewportPosition(int(shown)) + grid.rowHeight(int(shown)) / 2;
    return y < 0 || y >= port.height() ? -1 : port.mapToGlobal(QPoint(0, y)).y();
}

// The look a row's first data cell is painted in, as the grid's model hands
// it to the painter: "look=<points>,<bold|normal>,<#rrggbb>" (the selection's
// colour while the row is selected).
QString RowLook(const flex::FlexGrid& grid, long row)
{
    const auto* model = dynamic_cast<const flex::FlexGridModel*>(grid.model());
    const int viewRow = model ? model->ViewRow(row) : -1;
    long col = grid.FixedCols();
    while (col < grid.Cols() && grid.ColHidden(col)) ++col;
    if (viewRow < 0 || col >= grid.Cols()) return QStringLiteral("look=-");
    const QModelIndex index = model->index(viewRow, int(col));
    const QVariant role = model->data(index, Qt::FontRole);
    const QFont font = role.isValid() ? role.value<QFont>() : grid.font();
    const QColor fore = model->data(index, Qt::ForegroundRole).value<QColor>();
    return QStringLiteral("look=%1,%2,%3")
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(fore.name());
}

// The columns in sight too narrow for a text of their rows, which the grid
// paints cut ("12,8…"), by column number, measured as the view measures a
// column for its width: the rows in sight and those around them.
QString CutColumns(const flex::FlexGrid& grid)
{
    QStringList cut;
    const QWidget& port = *grid.viewport();
    const auto& view = static_cast<const QAbstractItemView&>(grid);
    for (long col = 0; col < grid.Cols(); ++col) {
        if (grid.ColHidden(col)) continue;
        const int x = grid.columnViewportPosition(int(col));
        if (x + grid.columnWidth(int(col)) <= 0 || x >= port.width()) continue;
        if (view.sizeHintForColumn(int(col)) > grid.columnWidth(int(col))) cut << QString::number(col);
    }
    return cut.join(',');
}

// A cell's own check box as a user sees it, after its text: "[x]" ticked,
// "[ ]" not; nothing for a cell without one. A box a yes/no cell shows from
// an empty text is written too (one with a text shows it by that text).
QString CheckMark(const flex::FlexGrid& grid, long row, long col)
{
    if (row < grid.FixedRows()) return {};
    const long state = grid.Cell(flex::cellChecked, row, col).ToLong();
    if (state != flex::checkTicked && state != flex::checkUnticked) {
        const auto* model = dynamic_cast<const flex::FlexGridModel*>(grid.model());
        const bool boxOfText = model && grid.TextMatrix(row, col).empty() && model->ShowsTextAsCheck(row, col);
        return boxOfText ? QStringLiteral("[ ]") : QString();
    }
    const QString mark = state == flex::checkTicked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    return grid.TextMatrix(row, col).empty() ? mark : QLatin1Char(' ') + mark;
}

// A row's cells as the grid paints them (a figure by its column's format),
// after the row's line, only when one differs from the text the cell holds.
void WriteShownRow(QTextStream& out, const flex::FlexGrid& grid, long row)
{
    QString cells;
    bool differs = false;
    for (long col = 0; col < grid.Cols(); ++col) {
        if (grid.ColHidden(col)) continue;
        const std::string shown = grid.Cell(flex::cellTextDisplay, row, col).ToText();
        differs = differs || shown != grid.TextMatrix(row, col);
        cells += " | " + QString::fromStdString(shown).replace('\n', ' ');
    }
    if (differs) out << "shown " << row << cells << '\n';
}

// The rows a user can see (not folded away), each with its data, look and
// cells, and below a row its cells as painted where they differ.
void WriteGrid(QTextStream& out, flex::FlexGrid& grid)
{
    out << "grid \"" << grid.objectName() << "\" in \"" << Title(*grid.window()) << "\""
        << " visible=" << grid.isVisible() << " rows=" << grid.Rows() << " cols=" << grid.Cols()
        << " row=" << grid.Row() << " col=" << grid.Col() << " editing=" << grid.IsEditing() << " current=\""
        << (grid.Col() >= 0 && grid.Col() < grid.Cols() && grid.Rows() > 0
                ? QString::fromStdString(grid.TextMatrix(0, grid.Col()))
                : QString())
        << "\""
        << " screen=" << ScreenRect(*grid.viewport()) << " colx=" << ColumnPlaces(grid)
        << " holder=\"" << (grid.parentWidget() ? grid.parentWidget()->objectName() : QString()) << "\""
        << " colkey=" << QString::fromStdString(grid.Col() >= 0 && grid.Col() < grid.Cols() ? grid.ColKey(grid.Col()) : "")
        << " cut=" << CutColumns(grid) << " vscroll=" << grid.verticalScrollBar()->value() << ','
        << grid.verticalScrollBar()->maximum()
        // The colour the grid fills selected cells with, for a test that reads
        // the painted rows off the screen.
        << " selback=" << flex::FlexGridModel::ToQColor(grid.BackColorSel()).name() << '\n';
    std::unordered_map<long, long> shownAt;  // grid row -> its place among the shown rows
    const std::vector<long>& shown = grid.Data().ShownRows();
    for (std::size_t i = 0; i < shown.size(); ++i) shownAt[shown[i]] = long(i);
    for (long row = 0; row < grid.Rows(); ++row) {
        if (grid.RowHidden(row)) continue;
        const auto place = shownAt.find(row);
        out << "row " << row << " level=" << grid.RowOutlineLevel(row) << " data=" << DataText(grid.RowData(row))
            << ' ' << RowLook(grid, row) << " y=" << RowPlace(grid, place == shownAt.end() ? -1 : place->second);
        for (long col = 0; col < grid.Cols(); ++col) {
            if (grid.ColHidden(col)) continue;
            out << " | " << QString::fromStdString(grid.TextMatrix(row, col)).replace('\n', ' ') << CheckMark(grid, row, col);
        }
        out << '\n';
        WriteShownRow(out, grid, row);
    }
    WritePlaces(out, grid);
}

// A list's chosen entries and the entry with the keyboard cursor.
void WriteList(QTextStream& out, const QListWidget& list)
{
    QStringList selected;
    for (const QListWidgetItem* item : list.selectedItems()) selected << item->text();
    const QListWidgetItem* current = list.currentItem();
    out << "list \"" << list.objectName() << "\" in \"" << Title(*list.window()) << "\""
        << " count=" << list.count() << " selected=(" << selected.join(',') << ")"
        << " current=(" << (current ? current->text() : QString()) << ")\n";
}

// A tree's entries in the order shown, each under its parent, folded or not.
void WriteTree(QTextStream& out, const QTreeWidget& tree)
{
    QStringList entries;
    std::vector<const QTreeWidgetItem*> open;
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i) open.push_back(tree.topLevelItem(i));
    while (!open.empty()) {
        const QTreeWidgetItem* item = open.back();
        open.pop_back();
        entries << item->text(0);
        for (int i = item->childCount() - 1; i >= 0; --i) open.push_back(item->child(i));
    }
    out << "tree \"" << tree.objectName() << "\" in \"" << Title(*tree.window()) << "\""
        << " count=" << entries.size() << " items=(" << entries.join('|') << ")\n";
}

// The column headings of a list or tree (the file dialogs' details view).
void WriteHeader(QTextStream& out, const QHeaderView& header)
{
    if (!header.model()) return;
    QStringList headings;
    for (int section = 0; section < header.count(); ++section)
        if (!header.isSectionHidden(section))
            headings << header.model()->headerData(section, Qt::Horizontal).toString();
    out << "header \"" << header.parentWidget()->objectName() << "\" in \"" << Title(*header.window())
        << "\": " << headings.join(" | ") << '\n';
}

TestProbe* theProbe = nullptr;

// Wall time on the clock every process of the machine shares, and the CPU
// time this process used, both in milliseconds.
QString Times()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    return QStringLiteral("%1 %2").arg(double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6, 0, 'f', 1).arg(cpu, 0, 'f', 1);
}

}  // namespace

void TestProbe::InstallFromEnvironment()
{
    const QString folder = qEnvironmentVariable("TARVO4_PROBE");
    if (folder.isEmpty()) return;
    theProbe = new TestProbe(folder);
    qApp->installEventFilter(theProbe);
    qApp->installNativeEventFilter(theProbe);
}

void TestProbe::Mark(const char* what)
{
    if (!theProbe) return;
    theProbe->painted_.clear();
    theProbe->Note(QStringLiteral("mark %1 %2").arg(QString::fromUtf8(what), Times()));
}

void TestProbe::Note(const QString& line) const
{
    QFile file(folder_ + "/events.txt");
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    file.write((line + '\n').toUtf8());
}

// The first paint of each grid with rows after a mark: the moment a user sees it.
bool TestProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this) ++eventsElsewhere_;
    if (event->type() != QEvent::Paint) return false;
    auto* grid = dynamic_cast<flex::FlexGrid*>(watched->parent());
    if (!grid || grid->viewport() != watched || grid->Rows() <= 1 || painted_.contains(grid)) return false;
    painted_.insert(grid);
    // Noted once the paint is done, so the time includes the painting.
    QTimer::singleShot(0, this, [this, rows = grid->Rows()] {
        Note(QStringLiteral("painted %1 %2").arg(rows).arg(Times()));
    });
    return false;
}

// "choose <list box> <item>": picks the item as a click on it would.
void TestProbe::RunCommand()
{
    QFile file(folder_ + "/command");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QStringList words = QString::fromUtf8(file.readAll()).trimmed().split(' ');
    file.close();
    file.remove();
    if (words.size() < 3 || words[0] != "choose") return;
    const QString item = words.mid(2).join(' ');
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* box = qobject_cast<QComboBox*>(widget);
        if (!box || box->objectName() != words[1]) continue;
        const int index = box->findText(item);
        if (index < 0) continue;
        Mark(("choose " + item).toUtf8().constData());
        box->setCurrentIndex(index);
        emit box->activated(index);
        Mark("returned");
        return;
    }
}
TestProbe::TestProbe(const QString& folder) : QObject(qApp), folder_(folder), timer_(new QTimer(this))
{
    QDir().mkpath(folder_);
    QFile::remove(folder_ + "/settled.txt");  // an earlier run's count
    WriteDoubleClick();
    connect(timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_->start(100);
    // A request is answered as soon as it is made; the timer stays for a
    // folder the watcher cannot follow.
    auto* watcher = new QFileSystemWatcher({folder_}, this);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Poll(); });
}

// Two presses of a button this close in time and place are one double click
// to the program: a test that means two clicks at one spot waits out the
// interval (tests/real/session.sh). Milliseconds and pixels.
void TestProbe::WriteDoubleClick() const
{
    QSaveFile file(folder_ + "/doubleclick.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    const QStyleHints* hints = QGuiApplication::styleHints();
    file.write(QByteArray::number(hints->mouseDoubleClickInterval()) + ' ' +
               QByteArray::number(hints->mouseDoubleClickDistance()) + '\n');
    file.commit();
}

// Polled rather than signalled: a modal loop or a busy start-up still answers
// as soon as events run again, and no signal handler is needed.
void TestProbe::Poll()
{
    if (QFile::exists(folder_ + "/command")) RunCommand();
    const QString request = folder_ + "/request";
    if (!QFile::exists(request)) return;
    WriteState();
    QFile::remove(request);
}

void TestProbe::WriteState() const
{
    QSaveFile file(folder_ + "/state.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&file);
    QWidget* modal = QApplication::activeModalWidget();
    out << "modal \"" << (modal ? Title(*modal) : QString()) << "\"\n";
    QWidget* focus = QApplication::focusWidget();
    // The holder names the control whose box has the keyboard: the boxes of
    // the input controls all carry the same name.
    out << "focus " << (focus ? focus->metaObject()->className() : "") << " \""
        << (focus ? focus->objectName() : QString()) << "\" holder=\""
        << (focus && focus->parentWidget() ? focus->parentWidget()->objectName() : QString()) << "\"\n";
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) WriteWindow(out, *window);
    }
    file.commit();
}

void TestProbe::WriteWindow(QTextStream& out, QWidget& window)
{
    out << "window " << window.metaObject()->className() << " \"" << window.objectName() << "\" title=\""
        << Title(window) << "\" " << States(window) << " modal=" << window.isModal()
        << " geom=" << Geometry(window) << " size=" << window.width() << ',' << window.height() << '\n';
    for (QMdiSubWindow* sub : window.findChildren<QMdiSubWindow*>()) {
        out << "sub \"" << Title(*sub) << "\" " << States(*sub) << " geom=" << Geometry(*sub)
            << " screen=" << ScreenRect(*sub) << '\n';
    }
    // The grid has no meta-object of its own: a search by its type would take
    // every table (a list's drop-down among them) for one.
    for (QTableView* table : window.findChildren<QTableView*>())
        if (auto* grid = dynamic_cast<flex::FlexGrid*>(table)) WriteGrid(out, *grid);
    for (QListWidget* list : window.findChildren<QListWidget*>())
        if (list->isVisible()) WriteList(out, *list);
    for (QTreeWidget* tree : window.findChildren<QTreeWidget*>())
        if (tree->isVisible()) WriteTree(out, *tree);
    for (QHeaderView* header : window.findChildren<QHeaderView*>())
        if (header->isVisible() && header->orientation() == Qt::Horizontal &&
            !dynamic_cast<flex::FlexGrid*>(header->parentWidget()))
            WriteHeader(out, *header);
    for (QTextBrowser* browser : window.findChildren<QTextBrowser*>())
        out << "page \"" << browser->objectName() << "\" in \"" << Title(window) << "\" file=\""
            << browser->source().fileName() << "\"\n";
    WriteControls(out, window);
    // The texts the window shows cut short, for the tests that read every window whole.
    const QStringList clipped = platform::ClippedTexts(window);
    out << "clipped \"" << Title(window) << "\" count=" << clipped.size() << ": " << clipped.join(" ; ") << '\n';
}

// The text boxes, lists and buttons a user types into, chooses from or
// clicks, by name (a nameless box by its holder's), with places and texts.
void TestProbe::WriteControls(QTextStream& out, QWidget& window)
{
    for (QStatusBar* bar : window.findChildren<QStatusBar*>())
        for (QLabel* panel : bar->findChildren<QLabel*>())
            if (panel->isVisible() && !panel->text().isEmpty())
                out << "status \"" << panel->objectName() << "\" text=\"" << panel->text() << "\"\n";
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        for (const QAction* button : bar->actions())
            if (!button->objectName().isEmpty())
                out << "tool \"" << button->objectName() << "\" in \"" << Title(window) << "\" enabled="
                    << button->isEnabled() << " checked=" << button->isChecked() << '\n';
    // The buttons of a grid's own tool bar, where a click reaches them.
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        const QWidget* holder = bar->parentWidget();
        if (!bar->isVisible() || !holder || holder->objectName().isEmpty()) continue;
        for (QAction* action : bar->actions())
            if (QWidget* button = bar->widgetForAction(action); button && button->isVisible())
                out << "toolbutton \"" << action->text() << "\" of \"" << holder->objectName()
                    << "\" screen=" << ScreenRect(*button) << " enabled=" << action->isEnabled() << '\n';
    }
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && !label->objectName().isEmpty() && !qobject_cast<QStatusBar*>(label->parentWidget()))
            out << "label \"" << label->objectName() << "\" in \"" << Title(window) << "\" text=\""
                << label->text().replace('\n', ' ') << "\"\n";
    for (QWidget* control : window.findChildren<QWidget*>()) {
        auto* list = qobject_cast<QComboBox*>(control);
        auto* box = qobject_cast<QLineEdit*>(control);
        auto* button = qobject_cast<QPushButton*>(control);
        if ((!list && !box && !button) || !control->isVisible()) continue;
        if (box && qobject_cast<QComboBox*>(box->parentWidget())) continue;
        QString name = control->objectName();
        if (name.isEmpty() && control->parentWidget()) name = control->parentWidget()->objectName();
        const QString holder = control->parentWidget() ? control->parentWidget()->objectName() : QString();
        out << "control " << control->metaObject()->className() << " \"" << name << "\" screen=" << ScreenRect(*control)
            << " text=\"" << (list ? list->currentText() : box ? box->text() : button->text()) << '"';
        // Where typing lands in a text box: what it replaces, and the caret.
        if (box) out << " selected=\"" << box->selectedText() << "\" caret=" << box->cursorPosition();
        out << " holder=\"" << holder << "\"\n";
    }
}

// A test's mark after its input (see the header). The X server sends the
// program the events of that input ahead of the mark, and they are delivered
// in the same batch as the mark; what they set off runs in the passes after.
bool TestProbe::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    if (static_cast<const xcb_property_notify_event_t*>(message)->atom != XCB_ATOM_CUT_BUFFER7) return false;
    const int mark = ++marks_;
    QElapsedTimer since;
    since.start();
    QMetaObject::invokeMethod(this, [this, mark, since] { Settle(mark, 3, since); }, Qt::QueuedConnection);
    return false;
}

// Passes of the event loop, a few at least and then until one has run
// nothing but this, so that what the input set off (a chain of deferred
// refreshes, a modal window's exec) has run; then, until the keyboard has
// come where the next key goes, a look every 10 ms, at most a few seconds
// (a program that lost the keyboard still answers).
void TestProbe::Settle(int mark, int passes, const QElapsedTimer& since)
{
    const bool quiet = eventsElsewhere_ == eventsAtLastPass_;
    eventsAtLastPass_ = eventsElsewhere_;
    if (passes > 0 || (!quiet && passes > -200)) {
        QMetaObject::invokeMethod(this, [this, mark, passes, since] { Settle(mark, passes - 1, since); },
                                  Qt::QueuedConnection);
        return;
    }
    // A button pressed by its letter clicks 100 ms later, on a timer; what
    // the click sets off belongs to the same input.
    if (KeyClickPending() && since.elapsed() < 5000) {
        QTimer::singleShot(10, this, [this, mark, since] { Settle(mark, 3, since); });
        return;
    }
    const bool keyboardHere = InputSettled();
    if (!keyboardHere && since.elapsed() < 5000) {
        QTimer::singleShot(10, this, [this, mark, since] { Settle(mark, 0, since); });
        return;
    }
    settled_ = std::max(settled_, mark);
    QSaveFile file(folder_ + "/settled.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    file.write(QByteArray::number(settled_) + (keyboardHere ? "\n" : " keyboard-elsewhere\n"));
    file.commit();
}

// A button of the window with the keyboard shown pressed while no mouse
// button is down: a key's animated click that has yet to happen. The file
// chooser shows its list's view (list or details) as a tool button held
// down for as long as it is open: that is no click.
bool TestProbe::KeyClickPending()
{
    if (QApplication::mouseButtons() != Qt::NoButton) return false;
    QWidget* active = QApplication::activeWindow();
    if (!active) return false;
    const bool fileChooser = qobject_cast<QFileDialog*>(active) != nullptr;
    const QList<QAbstractButton*> buttons = active->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [fileChooser](const QAbstractButton* button) {
        return button->isDown() && !(fileChooser && qobject_cast<const QToolButton*>(button));
    });
}

// The keyboard is with the program, and with the modal window when one is
// open: a window the input opened has been given it by the window manager.
bool TestProbe::InputSettled()
{
    if (QApplication::activePopupWidget()) return true;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->isActiveWindow();
    const QWidget* active = QApplication::activeWindow();
    return active && active->isVisible();
}
