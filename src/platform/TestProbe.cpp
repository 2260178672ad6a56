#include "platform/TestProbe.h"

#include "platform/flexgrid/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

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

// The rows a user can see (not folded away), each with its data and cells.
void WriteGrid(QTextStream& out, const flex::FlexGrid& grid)
{
    out << "grid \"" << grid.objectName() << "\" in \"" << Title(*grid.window()) << "\""
        << " visible=" << grid.isVisible() << " rows=" << grid.Rows() << " cols=" << grid.Cols()
        << " row=" << grid.Row() << " col=" << grid.Col() << " editing=" << grid.IsEditing() << " current=\""
        << (grid.Col() >= 0 && grid.Col() < grid.Cols() && grid.Rows() > 0
                ? QString::fromStdString(grid.TextMatrix(0, grid.Col()))
                : QString())
        << "\"\n";
    for (long row = 0; row < grid.Rows(); ++row) {
        if (grid.RowHidden(row)) continue;
        out << "row " << row << " level=" << grid.RowOutlineLevel(row)
            << " data=" << DataText(grid.RowData(row));
        for (long col = 0; col < grid.Cols(); ++col) {
            if (grid.ColHidden(col)) continue;
            out << " | " << QString::fromStdString(grid.TextMatrix(row, col)).replace('\n', ' ');
        }
        out << '\n';
    }
}

}  // namespace

void TestProbe::InstallFromEnvironment()
{
    const QString folder = qEnvironmentVariable("TARVO4_PROBE");
    if (folder.isEmpty()) return;
    new TestProbe(folder);
}

TestProbe::TestProbe(const QString& folder) : QObject(qApp), folder_(folder), timer_(new QTimer(this))
{
    QDir().mkpath(folder_);
    connect(timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_->start(100);
}

// Polled rather than signalled: a modal loop or a busy start-up still answers
// as soon as events run again, and no signal handler is needed.
void TestProbe::Poll()
{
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
    out << "focus " << (focus ? focus->metaObject()->className() : "") << " \""
        << (focus ? focus->objectName() : QString()) << "\"\n";
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) WriteWindow(out, *window);
    }
    file.commit();
}

void TestProbe::WriteWindow(QTextStream& out, QWidget& window)
{
    out << "window " << window.metaObject()->className() << " \"" << window.objectName() << "\" title=\""
        << Title(window) << "\" " << States(window) << " modal=" << window.isModal()
        << " geom=" << Geometry(window) << '\n';
    for (QMdiSubWindow* sub : window.findChildren<QMdiSubWindow*>()) {
        const QPoint screen = sub->mapToGlobal(QPoint());
        out << "sub \"" << Title(*sub) << "\" " << States(*sub) << " geom=" << Geometry(*sub) << " screen="
            << screen.x() << ',' << screen.y() << '\n';
    }
    for (flex::FlexGrid* grid : window.findChildren<flex::FlexGrid*>()) WriteGrid(out, *grid);
}
