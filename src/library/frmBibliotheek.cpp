// frmBibliotheek: the form, its loading, layout, splitter, lifecycle, the
// overview's keys and the lock. Grid events: frmBibliotheekGrids.cpp; the
// search: frmBibliotheekSearch.cpp.
#include "library/frmBibliotheek.h"

#include "grid/ColumnText.h"
#include "QebFunc/Twips.h"
#include "QebFunc/Utils.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/clsMenu.h"
#include "frame/frmMain.h"
#include "frame/frxImages.h"
#include "grid/Grid.h"
#include "library/clsBasis.h"
#include "model/GridRows.h"
#include "platform/WindowKeys.h"
#include "model/Structs.h"
#include "model/clsBegrotingen.h"
#include "platform/ReleaseAfterEvent.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

// Besides being the object name, this is the entry under which Load reads the window position and
// Unload writes it; another name would no longer find the stored position.
const char* const kFormName = "frmBibliotheek";
const char* const kHelpTopic = "2.3 Bibliotheek";
// In twips; at 15 twips to the pixel the bar is 7 pixels high.
constexpr long kBarHeight = 105;


// The substantiation grid has three columns more than the overview: its
// description is narrower by as much, so that both grids show every heading
// in a window as wide as the overview needs.
std::string CommonColumns(long descriptionWidth = 7830)
{
    // The second argument is the key by which clsBasis fills the cells, so renaming one here
    // leaves its column empty. The third is the column's place: 1 to 5 here, and both lists below
    // go on from 6.
    return ColumnText::DesignColumn("", "sTree", 1, 2430, 1, "", 8, false) + ColumnText::DesignColumn("Code", "sCode", 2, 1000, 0, "", 8, false) +
           ColumnText::DesignColumn("Omschrijving", "mOmschrijving", 3, descriptionWidth, 0, "", 8, false) +
           ColumnText::DesignColumn("Eenheid", "sEenheid", 4, 1000, 0, "", 8, false) +
           ColumnText::DesignColumn("Prijs / eh", "dPrijs", 5, 1000, 6, "###,###,##0.00", 6, false);
}

std::string OverviewColumns()
{
    return CommonColumns() + ColumnText::DesignColumn("Cyclus", "nCyclus", 6, 1000, 0, "", 3, false) +
           ColumnText::DesignColumn("WWW", "sWWW", 7, 1000, 0, "", 8, true);
}

std::string SubstantiationColumns()
{
    // The 3000 is the width of dAantal, dKosten and sKoppelType, 1000 each. The description
    // becomes 4830 wide and the columns add up to 15260 twips, as they do in the overview.
    return CommonColumns(7830 - 3000) +
           ColumnText::DesignColumn("Aantal", "dAantal", 6, 1000, 6, "###,###,##0.00", 5, false) +
           ColumnText::DesignColumn("Kosten", "dKosten", 7, 1000, 6, "###,###,##0.00", 6, false) +
           ColumnText::DesignColumn("Type", "sKoppelType", 8, 1000, 0, "", 8, false) +
           ColumnText::DesignColumn("Cyclus", "nCyclus", 9, 1000, 0, "", 3, false) +
           ColumnText::DesignColumn("WWW", "sWWW", 10, 1000, 0, "", 8, true);
}

// The layout is reckoned in twips while Qt works in pixels; these two are the crossing points.
long TwipsOf(int pixels) { return Twips::FromPixels(pixels); }
int PixelsOf(double twips) { return Twips::ToPixels(twips); }

// The overview's design columns side by side, in twips.
constexpr long kOverviewWidth = 2430 + 1000 + 7830 + 1000 + 1000 + 1000 + 1000;
// Beside the grid: its margins in the window (ResizeForm) and its frame.
constexpr long kGridMargins = 230 + 45 + 60;
// In pixels, unlike the widths above it.
constexpr int kDesignHeight = 600;

// A first opening shows every heading of the overview whole, as far as the
// screen has room: 800 pixels cut Eenheid, Prijs / eh, Cyclus and WWW off.
QSize FirstSize(const QWidget& form)
{
    const int scrollBar = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
    // 15260 plus 335 twips is about 1040 pixels at 15 twips to the pixel, with the scroll bar on
    // top of that.
    int width = PixelsOf(kOverviewWidth + kGridMargins) + scrollBar;
    if (const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    // The minimum of 800 is applied last and so wins over the limit of nine tenths of the screen:
    // on a screen 800 wide the limit gives 720, and the window still gets 800.
    return {std::max(width, 800), kDesignHeight};
}

}  // namespace

// The grids are put into panes that BuildForm makes, so the order is fixed. Settings and library
// are not touched here; that waits for EnsureLoaded.
frmBibliotheek::frmBibliotheek()
{
    BuildForm();
    BuildGrids();
}

frmBibliotheek::~frmBibliotheek()
{
    // The lifetime ends first, since its context carries the tool bar and entry list connections,
    // whose lambdas use this object.
    lifetime_.End();
    if (!form_) return;
    // The filter holds a pointer to this object and the form can outlive it, so the filter has to
    // let go before the form is handed over.
    if (auto* events = form_->findChild<FormEvents*>()) events->Release();
    // The destructor can run inside an event of this very form, such as its Close; deleting the
    // form on the spot would pull it away from under that event.
    platform::ReleaseWidgetAfterEvent(form_);
}

void frmBibliotheek::BuildForm()
{
    form_ = new QWidget(nullptr, Qt::Tool);
    form_->setObjectName(kFormName);
    form_->setWindowTitle("Bibliotheek");
    form_->resize(FirstSize(*form_));
    // One filter serves the form, the search box and the splitter; FormEvent tells them apart by
    // the watched object.
    auto* events = new FormEvents(form_, this);
    form_->installEventFilter(events);
    // Escape hides the window as its close box does; F1 opens its own page.
    platform::OnEscape(*form_, [this] { CloseRequest(true); });
    platform::OnF1(*form_, [] {
        PassOver([&] { Global::HelpFile().Help(Global::MainWindow(), kHelpTopic); });
    });

    tbBibliotheek_ = new QToolBar(form_);
    tbBibliotheek_->setObjectName("tbBibliotheek");
    QAction* structure = tbBibliotheek_->addAction("Structuur");
    structure->setObjectName("Structuur");
    structure->setToolTip("Structuur dichtklappen");
    QObject::connect(structure, &QAction::triggered, lifetime_.Context(), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // An error in the reading stays inside PassOver, so the wait cursor is taken off again.
        PassOver([&] { ReadEntryLevel(); });
        QApplication::restoreOverrideCursor();
    });

    fraTop_ = new QWidget(tbBibliotheek_);
    auto* level = new QLabel("Niveau :", fraTop_);
    lstInstap_ = new QComboBox(fraTop_);
    lstInstap_->setObjectName("lstInstap");
    auto* search = new QLabel("Zoeken :", fraTop_);
    txtZoeken_ = new QLineEdit(fraTop_);
    txtZoeken_->setObjectName("txtZoeken");
    txtZoeken_->installEventFilter(events);
    // A layout gives the frame its size hint: without one the tool bar sizes
    // it to nothing and only its first button shows.
    auto* row = new QHBoxLayout(fraTop_);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(level);
    row->addWidget(lstInstap_);
    row->addSpacing(10);
    row->addWidget(search);
    row->addWidget(txtZoeken_);
    lstInstap_->setMinimumWidth(150);
    txtZoeken_->setMinimumWidth(200);
    tbBibliotheek_->addWidget(fraTop_);
    tbBibliotheek_->setGeometry(0, 0, 800, 32);
    // The signal activated comes from a choice by the user and not from setCurrentIndex, so Load
    // and SetEntryKind call ReadEntryLevel themselves.
    QObject::connect(lstInstap_, &QComboBox::activated, lifetime_.Context(),
                     [this](int) { PassOver([&] { ReadEntryLevel(); }); });

    picBiblio_ = new QWidget(form_);
    picBiblio_->setObjectName("picBiblio");
    picSizeVert_ = new QWidget(form_);
    picSizeVert_->setObjectName("picSizeVert");
    picSizeVert_->setCursor(Qt::SizeVerCursor);
    // Without a filled background the darker palette during a drag would not show.
    picSizeVert_->setAutoFillBackground(true);
    // The width is provisional, as ResizeForm makes the bar as wide as the upper pane; the height
    // set here is the one it keeps.
    picSizeVert_->resize(100, PixelsOf(kBarHeight));
    picSizeVert_->installEventFilter(events);
    picOnderbouwing_ = new QWidget(form_);
    picOnderbouwing_->setObjectName("picOnderbouwing");
}

void frmBibliotheek::BuildGrids()
{
    vsBiblio_ = new Grid(picBiblio_);
    vsBiblio_->setObjectName("vsBiblio");
    vsOnderbouwing_ = new Grid(picOnderbouwing_);
    vsOnderbouwing_->setObjectName("vsOnderbouwing");
    // These are starting values: InitGrid later turns selection and scroll tips on for both grids.
    for (Grid* grid : {vsBiblio_, vsOnderbouwing_}) {
        grid->SetEditeable(true);
        grid->SetCanSelect(false);
        grid->SetDataMode(0);
        grid->SetToolbarVisibility(Grid::tvNever);
        grid->SetToolbarStyle(0);
        grid->SetToolbarAppearance(0);
        grid->SetScrollTips(false);
    }
    // The design columns go in before Load, so that InitGrid can replace them with a stored layout
    // or leave them standing.
    vsBiblio_->Columns().SetPropertyBag(clsColumn::cmFull, OverviewColumns());
    vsOnderbouwing_->Columns().SetPropertyBag(clsColumn::cmFull, SubstantiationColumns());
    ConnectGridEvents(*vsBiblio_, true);
    ConnectGridEvents(*vsOnderbouwing_, false);
}

void frmBibliotheek::EnsureLoaded()
{
    // The flag goes up before Load because loading comes back here: ReadEntryLevel has clsBasis
    // ask for BasisGrid, which calls this method again. Set afterwards, the two would call each
    // other without end. An unloaded window is not loaded again.
    if (loaded_ || unloaded_) return;
    loaded_ = true;
    Load();
}

// The steps fail independently of each other, but their order counts: the grids are set up before
// rows are read, because InitGrid cuts them back to the header, and the layout comes last, when
// the stored position has been applied.
void frmBibliotheek::Load()
{
    PassOver([&] {
        if (QWidget* main = QApplication::activeWindow()) form_->setWindowIcon(main->windowIcon());
    });
    PassOver([&] {
        std::string entry = kFormName;
        if (clsINI* settings = Global::Settings()) settings->ReadPosition(*form_, entry);
    });
    PassOver([&] {
        if (basis_) basis_->InitGrid(*vsBiblio_);
    });
    PassOver([&] {
        if (basis_) basis_->InitGrid(*vsOnderbouwing_);
    });
    PassOver([&] {
        // Clearing and filling the list would otherwise send out signals for index changes that
        // nobody made.
        const QSignalBlocker block(lstInstap_);
        lstInstap_->clear();
        // The numbers are the element types: EntryKind returns the one chosen and ReadLevel
        // compares it with Element.nType.
        lstInstap_->addItem("Objecten", 1);
        lstInstap_->addItem("Acties", 2);
        lstInstap_->addItem("Begrotingsregels", 3);
        lstInstap_->addItem("Middelen", 4);
    });
    PassOver([&] {
        lstInstap_->setCurrentIndex(0);
        ReadEntryLevel();
    });
    PassOver([&] {
        const ImageList& images = frxImages::Instance().imlTreeview();
        if (QAction* structure = tbBibliotheek_->findChild<QAction*>("Structuur"))
            structure->setIcon(QIcon(images.Picture("MAP")));
    });
    PassOver([&] { ResizeForm(false); });
}

long frmBibliotheek::EntryKind() const
{
    const QVariant data = lstInstap_->currentData();
    // With nothing chosen the kind is 0, which is not among the entries of the list.
    return data.isValid() ? data.toLongLong() : 0;
}

void frmBibliotheek::SetEntryKind(long kind)
{
    // The list is filled during loading; before that findData would not find a single kind.
    EnsureLoaded();
    // The entries were added with int data, so the search is done with an int as well.
    const int index = lstInstap_->findData(int(kind));
    // A kind that is not in the list changes neither the choice nor the rows.
    if (index < 0) return;
    lstInstap_->setCurrentIndex(index);
    PassOver([&] { ReadEntryLevel(); });
}

// Both grids emptied to their header row and the top level of the entry
// kind read, every node closed. Selections of rows that are gone go too, so
// that a drop never copies rows the user no longer sees.
void frmBibliotheek::ReadEntryLevel()
{
    if (!basis_) return;
    for (Grid* grid : {vsBiblio_, vsOnderbouwing_}) {
        PassOver([&] { grid->Selections().Clear(); });
        PassOver([&] { grid->SetRows(1); });
    }
    // A null parent asks for the top level, for which ReadLevel counts on a grid without rows
    // below the header.
    basis_->ReadLevel(EntryKind(), nullptr);
}

// ---- LibraryWindow ------------------------------------------------------

void frmBibliotheek::Show()
{
    EnsureLoaded();
    form_->show();
    form_->raise();
}

// The keyboard goes to the control the user left it in when the window was
// hidden; the first time to the overview grid, where the library is browsed
// with the arrows and copied from.
void frmBibliotheek::TakeKeyboard()
{
    EnsureLoaded();
    form_->activateWindow();
    form_->raise();
    // Qt remembers the form's last focused child while the window is hidden, so this can name a
    // control that does not have the keyboard now.
    QWidget* focus = form_->focusWidget();
    if (!focus || !focus->isVisible()) vsBiblio_->vsGrid().setFocus(Qt::OtherFocusReason);
    else focus->setFocus(Qt::OtherFocusReason);
}

void frmBibliotheek::Unload()
{
    // The flag is set before the rest, so that nothing done here can load the window again, and a
    // Close that follows passes FormEvent without asking the library.
    if (unloaded_) return;
    unloaded_ = true;
    PassOver([&] {
        std::string entry = kFormName;
        // A window that was never loaded still has its first size; writing that would overwrite
        // the position the user left.
        if (clsINI* settings = Global::Settings(); settings && loaded_) settings->WritePosition(*form_, entry);
    });
    PassOver([&] {
        if (loaded_) vsBiblio_->Terminate();
    });
    PassOver([&] {
        if (loaded_) vsOnderbouwing_->Terminate();
    });
    form_->hide();
}

std::string frmBibliotheek::Caption() const { return form_->windowTitle().toStdString(); }

void frmBibliotheek::SetCaption(const std::string& caption) { form_->setWindowTitle(QString::fromStdString(caption)); }

QWidget& frmBibliotheek::Form() { return *form_; }

// This and the next two methods do not load the window: before loading, the columns are those of
// BuildGrids.
std::string frmBibliotheek::BasisGridID() const { return clsINI::GridID(*vsBiblio_); }

std::string frmBibliotheek::BasisGridColumns() const { return vsBiblio_->Columns().PropertyBag(clsColumn::cmFull); }

void frmBibliotheek::ClearBasisGridColumnChanged() { vsBiblio_->Columns().ColumnChanged = false; }

// Loading first means that the caller gets a grid that InitGrid has been through, not the bare one
// from BuildGrids. After Unload the grid is still returned, but not set up again.
Grid* frmBibliotheek::BasisGrid()
{
    EnsureLoaded();
    return vsBiblio_;
}

Grid* frmBibliotheek::OnderbouwingGrid()
{
    EnsureLoaded();
    return vsOnderbouwing_;
}

QLineEdit& frmBibliotheek::SearchBox() { return *txtZoeken_; }
QComboBox& frmBibliotheek::EntryList()
{
    EnsureLoaded();
    return *lstInstap_;
}
QToolBar& frmBibliotheek::ToolBar() { return *tbBibliotheek_; }
QWidget& frmBibliotheek::Splitter() { return *picSizeVert_; }

// ---- keys -----------------------------------------------------------------

clsKey frmBibliotheek::Key() const
{
    // Row 0 lies outside the range KeyOf accepts, which makes it take the current row.
    long row = 0;
    return KeyOf(row);
}

// The row goes in and out: if it is the header or past the end, it is replaced by the current row,
// and the caller sees which row the key came from.
clsKey frmBibliotheek::KeyOf(long& row) const
{
    clsKey key;
    PassOver([&] {
        if (row < 1 || row >= vsBiblio_->Rows()) row = vsBiblio_->Row();
        const std::string data = vsBiblio_->RowData(row);
        // Row data of three characters or fewer holds no key. A placeholder's "+" therefore gives
        // a default key, as does a row without data.
        if (data.size() > 3) key.FromString(data);
    });
    return key;
}

std::optional<clsKey> frmBibliotheek::ParentNodeKey() const
{
    long parent = vsBiblio_->ParentRow(vsBiblio_->Row());
    // Without this test a top-level node would hand KeyOf a row below 1, and the current row's own
    // key would come back as that of its parent.
    if (parent < 1) return std::nullopt;
    return KeyOf(parent);
}

void frmBibliotheek::SetKey(const clsKey& key)
{
    PassOver([&] {
        // A kind for which there is no key text cannot be in the grid, so the current row stays
        // where it is.
        if (Structs::DataKindToKey(key.Kind).empty()) return;
        const long row = Utils::FindKeyRow(*vsBiblio_, key);
        if (row <= 0) return;
        vsBiblio_->SetRow(row);
        flex::FlexGrid& inner = vsBiblio_->vsGrid();
        // The current column can be hidden, as InitGrid does with column 0 when the structure is
        // switched off; the leftmost column in view is taken instead.
        if (vsBiblio_->ColHidden(vsBiblio_->Col())) vsBiblio_->SetCol(inner.LeftCol());
        inner.ShowCell(row, vsBiblio_->Col());
    });
}

// ---- the lock ---------------------------------------------------------------

void frmBibliotheek::SetLocked(bool locked)
{
    // Locks are counted so that they may nest: after lock, lock, unlock, unlock the first and the
    // last call change something and the two between do not. An unlock too many leaves the count
    // at 0.
    if (locked) ++lockCount_;
    else if (lockCount_ > 0) --lockCount_;
    const bool state = lockCount_ > 0;
    // Redraw and wait cursor are both switched in pairs, so they may be touched at a real change
    // of state and not at every call.
    if (state != locked_) {
        vsBiblio_->SetUpdating(state);
        vsOnderbouwing_->SetUpdating(state);
        if (state) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
            if (clsMenu* menu = Global::Menu()) menu->RefreshControls();
        }
    }
    locked_ = state;
}

// ---- layout and splitter ------------------------------------------------

void frmBibliotheek::ResizeForm(bool splitting)
{
    const long innerWidth = TwipsOf(form_->width());
    const long innerHeight = TwipsOf(form_->height());
    // An even split applies when there are no settings or reading them fails.
    double ratio = 50;
    PassOver([&] {
        if (clsINI* settings = Global::Settings())
            ratio = Utils::StrToDbl(settings->ReadSettings("Beeld", "Verhouding", "50").ToText(), 1);
    });
    // The tool bar is placed first, because the panes start below its real height.
    tbBibliotheek_->setGeometry(0, 0, form_->width(), tbBibliotheek_->sizeHint().height());
    const long top = TwipsOf(tbBibliotheek_->geometry().bottom() + 1) + 30;
    // The panes begin 100 twips from the left, so 130 of these 230 remain on the right.
    const long width = innerWidth - 230;
    // The percentage is of the whole form height and not of the space below the tool bar: at 9000
    // twips and 50 the pane is 4500 high.
    const long height = long(innerHeight / 100.0 * ratio);
    PassOver([&] { picBiblio_->setGeometry(PixelsOf(100), PixelsOf(top), PixelsOf(width), PixelsOf(height)); });
    PassOver([&] {
        // The grid takes its size from the pane, so the pane has to be resized before it.
        vsBiblio_->setGeometry(0, 0, PixelsOf(TwipsOf(picBiblio_->width()) - 45),
                               PixelsOf(TwipsOf(picBiblio_->height()) - 45));
    });
    // The bar fits in this gap: it starts 10 twips below the upper pane and is 105 high, so it
    // ends at 115 of the 120.
    const long lowerTop = top + height + 120;
    PassOver([&] {
        // Of the 230 taken off, 120 is the gap above this pane, which leaves 110 twips free at the
        // bottom.
        picOnderbouwing_->setGeometry(PixelsOf(100), PixelsOf(lowerTop), PixelsOf(width),
                                      PixelsOf(innerHeight - top - height - 230));
    });
    PassOver([&] {
        vsOnderbouwing_->setGeometry(0, 0, PixelsOf(TwipsOf(picOnderbouwing_->width()) - 45),
                                     PixelsOf(TwipsOf(picOnderbouwing_->height()) - 45));
    });
    if (!splitting)
        picSizeVert_->setGeometry(picBiblio_->x(), PixelsOf(top + height + 10), picBiblio_->width(),
                                  picSizeVert_->height());
    picSizeVert_->setVisible(true);
}

// A button value of 1 means the left button alone; moves with another value are ignored.
void frmBibliotheek::SplitterMove(int button, int y)
{
    if (button != 1) return;
    Guard guard("frmBibliotheek.picSizeVert_MouseMove");
    const long innerHeight = TwipsOf(form_->height());
    const long barTop = TwipsOf(picSizeVert_->y());
    // The mouse position is relative to the bar, so the bar's own place is added to get a place in
    // the form.
    const long moveTo = barTop + TwipsOf(y);
    // The bar keeps more than 1000 twips from the top and the bottom of the form; a move beyond
    // that is dropped, not cut off at the limit.
    if (!(moveTo > 1000 && moveTo < innerHeight - 1000)) return;
    guard.Run([&] {
        // ResizeForm gets the ratio by way of the settings, so it has to be written before the
        // call below. With the pane at 500, the bar at 5000 and a form of 9000 twips it is 4500 /
        // 9000 * 100 = 50.
        const double ratio = double(barTop - TwipsOf(picBiblio_->y())) / innerHeight * 100;
        if (clsINI* settings = Global::Settings())
            settings->WriteSettings("Beeld", "Verhouding", Utils::DblToStr(ratio));
    });
    guard.Run([&] { picSizeVert_->move(picSizeVert_->x(), PixelsOf(moveTo)); });
    guard.Run([&] { ResizeForm(true); });
}

// ---- the form's events ----------------------------------------------------

bool frmBibliotheek::FormEvent(QObject* watched, QEvent* event)
{
    if (watched == txtZoeken_) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // The search is given the current row and the kind chosen in the entry list.
        FindElement(vsBiblio_->Row(), EntryKind());
        return true;
    }
    if (watched == picSizeVert_) {
        // The bar gets paint, resize and enter events too: only a mouse event
        // is read as one.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            QPalette palette = picSizeVert_->palette();
            // The bar is darker while the button is down; the release below puts the form's
            // palette back.
            palette.setColor(QPalette::Window, palette.color(QPalette::Shadow));
            picSizeVert_->setPalette(palette);
            break;
        }
        case QEvent::MouseButtonRelease:
            picSizeVert_->setPalette(form_->palette());
            break;
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A move event names no single button that caused it, so the buttons held down are
            // read. Left and right together give 3, which SplitterMove turns away.
            SplitterMove(mouse->buttons() == Qt::LeftButton ? 1 : int(mouse->buttons()), int(mouse->position().y()));
            break;
        }
        default:
            break;
        }
        return false;
    }
    if (watched != form_) return false;
    switch (event->type()) {
    case QEvent::Resize:
        PassOver([&] { ResizeForm(false); });
        break;
    case QEvent::WindowActivate:
        Begrotingen().SetBasisActive(true);
        break;
    case QEvent::WindowDeactivate:
        Begrotingen().SetBasisActive(false);
        break;
    case QEvent::MouseButtonDblClick:
        // Reached by a double click on the form itself, since a double click in a grid is watched
        // under another object.
        ExpandAll();
        break;
    case QEvent::Close: {
        auto* close = static_cast<QCloseEvent*>(event);
        // The library has already let this window go, so Qt may close it without a further
        // question.
        if (unloaded_) return false;
        // CloseRequest may release this window: nothing of it is touched after.
        const bool accept = CloseRequest(close->spontaneous());
        // The event belongs to Qt and not to this window, so it can still be used here.
        close->setAccepted(accept);
        // A refused close is stopped here, before the form's own handling could accept it.
        return !accept;
    }
    default:
        break;
    }
    return false;
}

// The close box only hides the window; any other close closes the library,
// which unloads the window, unless the library refuses.
bool frmBibliotheek::CloseRequest(bool byUser)
{
    bool accept = false;
    Guard guard("frmBibliotheek.Form_QueryUnload");
    if (byUser) {
        guard.Run([&] { Global::ShowBasis(false); });
        // The window is hidden by now, so the close itself is not accepted on the ordinary path
        // and the form stays for the next showing.
        return guard.Left();
    }
    // CloseFile may release this window, so the pointer is copied beforehand and the result is
    // made from local variables. Without a library there is nothing to ask and the close is
    // accepted.
    clsBasis* basis = basis_;
    guard.Run([&] { accept = !basis || basis->CloseFile(); });
    return accept || guard.Left();
}

void frmBibliotheek::ExpandAll()
{
    // Rows() is read anew on every turn because opening a node adds rows. The children come in
    // below the current row, so the loop reaches them as well and opens them in turn. It starts at
    // the current row, or at row 1 if the header is current.
    for (long row = std::max(1L, vsBiblio_->Row()); row < vsBiblio_->Rows(); ++row) {
        // A placeholder underneath marks a node whose children are not read yet; other nodes keep
        // the state they have.
        if (row + 1 < vsBiblio_->Rows() && vsBiblio_->RowData(row + 1) == "+") vsBiblio_->SetIsCollapsed(row, 0);
        // A large library takes long, and this keeps the program responding. The events handled
        // here can also unload the window, hence the test that follows.
        QCoreApplication::processEvents();
        if (unloaded_) return;
    }
}
