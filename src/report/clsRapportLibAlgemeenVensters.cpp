// The helper's windows, lists, fonts, help, programs, mail and pointer.
#include "report/clsRapportLibAlgemeen.h"

#include "report/mRapportXHook.h"

#include "QebFunc/Files.h"
#include "QebFunc/Shell.h"
#include "QebFunc/Twips.h"
#include "frame/Global.h"
#include "frame/ProgramNames.h"
#include "frame/clsHelpFile.h"
#include "platform/ui/Modal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>

#include <cmath>

// --- windows, lists and fonts -----------------------------------------------------------

// The window becomes owned by hWndOwner: it stays above it and goes with it.
void clsRapportLibAlgemeen::SetWindowTopmost(QWidget* hwnd, QWidget* hWndOwner) const
{
    if (!hwnd || !hWndOwner || hwnd == hWndOwner) return;
    const bool zichtbaar = hwnd->isVisible();
    // Qt::Window keeps hwnd a window of its own; without it, it would be drawn inside the owner.
    // setParent also hides the widget, hence the show afterwards if it was visible.
    hwnd->setParent(hWndOwner, hwnd->windowFlags() | Qt::Window);
    if (zichtbaar) hwnd->show();
}

// Ctrl+Tab to the next tab, Ctrl+Shift+Tab to the previous, round about.
void clsRapportLibAlgemeen::NextTab(QTabWidget& Ctrl, int& KeyCode, int& Shift) const
{
    // KeyCode 9 is Tab. In Shift, bit 2 must be set and bit 4 clear; bit 1 gives the direction.
    if (KeyCode != 9 || !(Shift & 2) || (Shift & 4)) return;
    // The number counts from 1. With three tabs, going on from the last gives 2 + 1 + 1 = 4, which
    // wraps to 1; going back from the first gives 0, which wraps to 3.
    int nummer = Ctrl.currentIndex() + 1 + ((Shift & 1) ? -1 : 1);
    if (nummer > Ctrl.count()) nummer = 1;
    if (nummer <= 0) nummer = Ctrl.count();
    Ctrl.setCurrentIndex(nummer - 1);
    Ctrl.setFocus();
    // Both are references: zeroing them tells the caller that the key has been dealt with.
    KeyCode = 0;
    Shift = 0;
}

int clsRapportLibAlgemeen::GetScrollbarSize(int) const
{
    // The style has one thickness for both directions, so the argument makes no difference.
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

std::vector<int> clsRapportLibAlgemeen::SetListBoxTabs(QListWidget& LB, const std::vector<std::int16_t>& MaxTextWidth) const
{
    // The extra pixel leaves some room per character and keeps the divisor below above zero.
    const int w = QFontMetrics(LB.font()).averageCharWidth() + 1;
    std::vector<int> stops;
    int som = 0;
    for (std::int16_t breedte : MaxTextWidth) {
        // Each width goes from twips to pixels, then to whole characters of w pixels, at 4 dialog
        // units each, and is added to the ones before. With w = 7, columns of 70 and 38 pixels
        // give 10 and 5 characters, so stops at 40 and 60.
        som += int(std::nearbyint(breedte / Twips::PerPixel())) / w * 4;
        stops.push_back(som);
    }
    if (!stops.empty()) {
        // The last sum is the end of the last column and no tab stop, so it is left out here and
        // taken off the result below. It sets the full width instead: in the example 7 * (60 / 4)
        // = 105 pixels, with 40 as the only stop.
        LB.setProperty("TabStops", QVariant::fromValue(QList<int>(stops.begin(), stops.end() - 1)));
        LB.setMinimumWidth(0);
        LB.setProperty("HorizontalExtent", int(std::nearbyint(double(w) * (stops.back() / 4))));
        stops.pop_back();
    }
    LB.update();
    return stops;
}

void clsRapportLibAlgemeen::SetTextBoxReadOnly(QWidget& Ctrl) const
{
    // Other kinds of widget are left as they are.
    if (auto* regel = qobject_cast<QLineEdit*>(&Ctrl)) regel->setReadOnly(true);
    else if (auto* tekst = qobject_cast<QTextEdit*>(&Ctrl)) tekst->setReadOnly(true);
}

// Place 1: a column at the right edge from the top; else a row along the
// bottom counted from the right. Twips, 330 high, 105 margin, 75 apart.
void clsRapportLibAlgemeen::SetButton(QWidget& frm, QWidget& Ctr, int Nr, int Place, int CtrWidth) const
{
    const long breedte = Twips::FromPixels(frm.width());
    const long hoogte = Twips::FromPixels(frm.height());
    // Nr counts from 1, and 405 is the height plus the gap. The third button of a column thus
    // starts at 105 + 2 * 405 = 915.
    long links = breedte - CtrWidth - 105, boven = 105 + (Nr - 1) * 405;
    if (Place != 1) {
        // Button 1 is the rightmost. In a form 6000 wide with buttons of 1200, the first starts at
        // 4695 and the second at 3420, which leaves 75 between them.
        links = breedte - CtrWidth - 105 - (Nr - 1) * (CtrWidth + 75);
        boven = hoogte - 330 - 105;
    }
    Ctr.setGeometry(Twips::ToPixels(links), Twips::ToPixels(boven), Twips::ToPixels(CtrWidth), Twips::ToPixels(330));
}

void clsRapportLibAlgemeen::SetComboWidth(QComboBox& Ctrl, long Width) const
{
    // This widens the list that drops down; the box itself keeps its size.
    Ctrl.view()->setMinimumWidth(Twips::ToPixels(Width));
}

void clsRapportLibAlgemeen::SetComboHeight(QComboBox& Ctrl, int MaxLines) const { Ctrl.setMaxVisibleItems(MaxLines); }

// Centred over the owner, then kept on the screen.
void clsRapportLibAlgemeen::CenterForm(const QWidget& Owner, QWidget& frmSource) const
{
    // The frame geometry counts the title bar and borders, so the windows are centred as the user
    // sees them.
    const QRect eigenaar = Owner.frameGeometry();
    const QSize maat = frmSource.frameGeometry().size();
    int boven = eigenaar.top() + (eigenaar.height() - maat.height()) / 2;
    int links = eigenaar.left() + (eigenaar.width() - maat.width()) / 2;
    if (const QScreen* scherm = QGuiApplication::primaryScreen()) {
        const QRect s = scherm->geometry();
        if (boven + maat.height() > s.height()) boven = s.height() - maat.height();
        if (links + maat.width() > s.width()) links = s.width() - maat.width();
    }
    // The limit at 0 comes last, so a form larger than the screen runs off at the right or bottom
    // and keeps its top left corner in view.
    frmSource.move(std::max(links, 0), std::max(boven, 0));
}

void clsRapportLibAlgemeen::SetTextBoxHiLite(QWidget& Ctrl) const
{
    auto* regel = qobject_cast<QLineEdit*>(&Ctrl);
    if (!regel) return;
    QString tekst = regel->text();
    while (tekst.endsWith(' ')) tekst.chop(1);
    // The trailing spaces are removed from the field itself, not just left out of the selection.
    regel->setText(tekst);
    regel->setSelection(0, int(tekst.size()));
}

// The scalable fonts that are not symbol fonts, and the sizes 7 to 12.
void clsRapportLibAlgemeen::VulFont(QComboBox& cboFontname, QComboBox& cboFontsize) const
{
    // Both lists are emptied first, so filling them again gives no duplicates.
    cboFontname.clear();
    for (const QString& familie : QFontDatabase::families())
        if (QFontDatabase::isScalable(familie) &&
            !QFontDatabase::writingSystems(familie).contains(QFontDatabase::Symbol))
            cboFontname.addItem(familie);
    SetComboHeight(cboFontname, 12);
    cboFontsize.clear();
    for (const char* maat : {"7", "8", "9", "10", "11", "12"}) cboFontsize.addItem(maat);
}

int clsRapportLibAlgemeen::ListIndexByItemData(const QComboBox& cbo, const ado::Variant& vItemData) const
{
    // Null is sought as 0. An entry without item data also reads as 0, so it matches then. As 0 is
    // also the answer when nothing matches, a caller can't tell that from a hit on the first
    // entry.
    const long long gezocht = vItemData.IsNull() ? 0 : vItemData.ToLong();
    for (int i = 0; i < cbo.count(); ++i)
        if (cbo.itemData(i).toLongLong() == gezocht) return i;
    return 0;
}

// --- help, programs and mail -------------------------------------------------------------

std::string clsRapportLibAlgemeen::HelpTopic(long lContext)
{
    if (lContext <= 0) return {};
    // The context is read two digits at a time from the right, each pair put in front of the name.
    // For 50203 that gives "3.htm", "2_3.htm" and "5_2_3.htm".
    long groep = lContext % 100;
    std::string onderwerp = std::to_string(groep) + ".htm";
    long rest = lContext / 100;
    while (rest > 0) {
        groep = rest % 100;
        onderwerp = std::to_string(groep) + "_" + onderwerp;
        rest /= 100;
    }
    // After the loop groep holds the leftmost pair, which names the folder in two digits. A
    // context of one pair works too: 7 gives "07/7.htm".
    const std::string twee = (groep < 10 ? "0" : "") + std::to_string(groep);
    return twee + "/" + onderwerp;
}

namespace {

// The test is on the name alone and ignores case; the file need not exist.
bool IsHtmlHelp(const std::string& bestand) { return QString::fromStdString(bestand).toUpper().endsWith(".CHM"); }

void Open(QWidget* eigenaar, const std::string& pad)
{
    Shell::ExecuteCommand(eigenaar, "open", pad, {}, {}, Shell::SW_SHOWNORMAL);
}

}  // namespace

// An HTML help file is a folder of pages here; its page for the context, or
// its first page, opens in the user's viewer. Other help files open as they are.
void clsRapportLibAlgemeen::Help(QWidget* hwnd, const std::string& sHelpBestand, long lContext) const
{
    if (!IsHtmlHelp(sHelpBestand)) {
        Open(hwnd, sHelpBestand);
        return;
    }
    const std::string onderwerp = HelpTopic(lContext);
    // With a context of 0 or less there is no topic, and the help path itself is opened.
    Open(nullptr, onderwerp.empty() ? sHelpBestand : Files::CheckDirName(sHelpBestand, true) + onderwerp);
}

void clsRapportLibAlgemeen::HelpQuit(QWidget* hwnd, const std::string& sHelpBestand) const
{
    if (IsHtmlHelp(sHelpBestand)) Global::HelpFile().HelpQuit(hwnd);
}

void clsRapportLibAlgemeen::HelpOnHelp(QWidget* hwnd, const std::string& sHelpBestand) const
{
    // Context 0 gives no topic, so this opens the help at its start.
    Help(hwnd, sHelpBestand, 0);
}

void clsRapportLibAlgemeen::HelpOnderwerpen(const std::string& sHelpBestand) const { Open(nullptr, sHelpBestand); }

long clsRapportLibAlgemeen::SyncShell(const std::string& PathName, int) const
{
    // splitCommand parts the text at spaces, so a path that contains spaces must stand in double
    // quotes. An empty command gives no parts and counts as not started.
    QStringList delen = QProcess::splitCommand(QString::fromStdString(PathName));
    if (delen.isEmpty()) return 0;
    QProcess programma;
    // start takes the list by reference, so by the time it runs takeFirst has removed the program
    // and only the arguments are left.
    programma.start(delen.takeFirst(), delen);
    if (!programma.waitForStarted()) return 0;
    // -1 means no time limit, so the calling thread stands still until the program ends. Without
    // the wait the QProcess would be destroyed on return and kill the program. The exit code isn't
    // looked at: -1 as a result says only that it was started.
    programma.waitForFinished(-1);
    return -1;
}

// The mail program gets the file under the name FileName gives it: a copy in
// the program's own temp folder when the real file is named otherwise.
void clsRapportLibAlgemeen::SendMail(const std::string& FileName, const std::string& RealFilename) const
{
    Zandloper();
    const std::string naam = ExtractFile(FileName, true);
    std::string bijlage = RealFilename;
    // Only the names are compared, not the folders. For "Keuken.pdf" held in "a1.tmp" a copy
    // called "Keuken.pdf" is made; a file that already has the right name is attached where it is.
    if (ExtractFile(RealFilename, true) != naam) {
        const QString map = QString::fromStdString(DirInfo(3) + "mail");
        QDir().mkpath(map);
        bijlage = (map + "/" + QString::fromStdString(naam)).toStdString();
        // QFile::copy doesn't overwrite, so a copy left by an earlier mail of the same name has to
        // go first.
        QFile::remove(QString::fromStdString(bijlage));
        QFile::copy(QString::fromStdString(RealFilename), QString::fromStdString(bijlage));
    }
    // The mail program runs on by itself and may read the attachment after this returns, so the
    // copy must not be deleted here. The arguments go as a list without a shell, so spaces in a
    // name need no quotes.
    QProcess::startDetached(QString::fromStdString(MailProgramma),
                            {"--subject", QString::fromStdString("Begroting " + ExtractFile(FileName, false)),
                             "--body", " ", "--attach", QString::fromStdString(bijlage)});
    Status({});
    ZandloperUit();
}

void clsRapportLibAlgemeen::Status(const std::string&) const
{
    ui::MsgBox("status !!!", ui::vbOKOnly, kProgramTitle);
}

std::string clsRapportLibAlgemeen::SelectMap(QWidget* hwnd, const std::string& sTitle, const std::string& StartDir) const
{
    return mRapportXHook::BrowseForFolder(hwnd, sTitle, StartDir);
}

// --- pointer ------------------------------------------------------------------------------

bool clsRapportLibAlgemeen::MouseOverButton(const QWidget& control) const
{
    // Both points are in screen coordinates, so they can be compared. A widget 80 wide at x = 100
    // counts from 100 up to and including 180.
    const QPoint wijzer = QCursor::pos();
    const QPoint linksBoven = control.mapToGlobal(QPoint(0, 0));
    return linksBoven.x() <= wijzer.x() && wijzer.x() <= linksBoven.x() + control.width() &&
           linksBoven.y() <= wijzer.y() && wijzer.y() <= linksBoven.y() + control.height();
}

// The hourglass over every window of the program until HourglassOff.
void clsRapportLibAlgemeen::Hourglass() const
{
    // Override cursors form a stack; the test keeps a repeated call from adding a second
    // hourglass.
    if (!QApplication::overrideCursor() || QApplication::overrideCursor()->shape() != Qt::WaitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Handling the waiting events lets the pointer change before long work starts. Clicks and keys
    // that are waiting are handled here too, so other code of the program may run inside this
    // call.
    QApplication::processEvents();
}

// The whole stack is emptied, override cursors set elsewhere included. Calls aren't counted: after
// two calls of Hourglass one HourglassOff ends both, so an inner routine that calls it also ends
// the hourglass of its caller.
void clsRapportLibAlgemeen::HourglassOff() const
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}
