#include "platform/ui/QtBackend.h"

#include "platform/ui/DisplayText.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/PageSetupDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace ui {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QWidget* Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The busy lock sets the hourglass for the whole program; a dialog that waits
// for the user shows the arrow over it.
class ArrowWhileBusy {
public:
    ArrowWhileBusy() : busy_(QApplication::overrideCursor() != nullptr)
    {
        if (busy_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileBusy()
    {
        if (busy_)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileBusy(const ArrowWhileBusy&) = delete;
    ArrowWhileBusy& operator=(const ArrowWhileBusy&) = delete;

private:
    bool busy_;
};

// A window that stays on top of the others (the start-up splash) would
// cover a question where the user can neither see nor answer it: while the
// dialog waits, such windows step aside, and the dialog comes to the front
// and takes the keyboard as soon as it shows.
class InFront {
public:
    explicit InFront(QDialog& dialog)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == &dialog || !window->isVisible()) continue;
            if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) continue;
            window->hide();
            aside_.push_back(window);
        }
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.raise();
            dialog.activateWindow();
        });
    }
    ~InFront()
    {
        for (const QPointer<QWidget>& window : aside_)
            if (window) window->show();
    }
    InFront(const InFront&) = delete;
    InFront& operator=(const InFront&) = delete;

private:
    QList<QPointer<QWidget>> aside_;
};

// The window the user worked in gets the keyboard back when the dialog
// closes, so that its keys (F1 for its own help) work on at once; a window
// manager hands it to the main window otherwise.
int Run(QDialog& dialog)
{
    ArrowWhileBusy arrow;
    const QPointer<QWidget> before = QApplication::activeWindow();
    int result = 0;
    {
        InFront inFront(dialog);
        result = dialog.exec();
    }
    if (before && before != &dialog && before->isVisible() && !QApplication::activeModalWidget())
        before->activateWindow();
    return result;
}

// A title bar shows its caption whole only when the box is wide enough for
// it beside the window manager's buttons.
void RoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont title = box.font();
    title.setBold(true);
    const int wanted = QFontMetrics(title).horizontalAdvance(box.windowTitle()) * 5 / 4 + 160;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The file list's columns wide enough for their texts (types, dates), the
// name taking the room that is left.
void WholeColumns(QFileDialog& dialog)
{
    dialog.resize(std::max(dialog.width(), 820), std::max(dialog.height(), 480));
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        if (header->count() < 2) continue;
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int section = 1; section < header->count(); ++section)
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    }
}

QMessageBox::Icon BoxIcon(MsgBoxStyle icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton BoxButton(MsgBoxResult answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The captions of the standard message box in Dutch.
QString ButtonText(MsgBoxResult answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Annuleren");
    case vbAbort: return QStringLiteral("&Afbreken");
    case vbRetry: return QStringLiteral("&Opnieuw");
    case vbIgnore: return QStringLiteral("&Negeren");
    case vbYes: return QStringLiteral("&Ja");
    case vbNo: return QStringLiteral("&Nee");
    }
    return {};
}

// Qt reads the patterns from the parentheses at the end of a filter and hides
// them (HideNameFilterDetails), so the user sees the description as written.
// "*.*" is every file, as on the platform the program came from.
QString NameFilter(const FileFilter& entry)
{
    QStringList patterns;
    for (const auto& pattern : entry.patterns)
        patterns << (pattern == "*.*" ? QStringLiteral("*") : Q(pattern));
    return Q(entry.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

// With the details hidden, the dialog names the chosen filter by what it
// shows: the part before the patterns' parentheses.
int ChosenFilter(const QFileDialog& dialog, const QStringList& filters, int otherwise)
{
    const QString chosen = dialog.selectedNameFilter();
    for (int i = 0; i < filters.size(); ++i) {
        const QString& filter = filters[i];
        if (chosen == filter || chosen == filter.left(filter.lastIndexOf('(')).simplified())
            return i + 1;
    }
    return otherwise;
}

QFileDialog::FileMode FileMode(const FileRequest& request)
{
    if (request.save)
        return QFileDialog::AnyFile;
    if (request.Has(cdlOFNAllowMultiselect))
        return QFileDialog::ExistingFiles;
    return request.Has(cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

// A name with double quotes typed where one file is asked for, as it was
// typed: the dialog reads quotes as the marks around several names and
// would answer only the quoted part ("test" of `plan "test".mjp`). Empty
// for any other name, which the dialog answers as typed already.
QString TypedName(const QFileDialog& dialog)
{
    if (dialog.fileMode() == QFileDialog::ExistingFiles) return {};
    const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit || !edit->text().contains(u'"')) return {};
    return edit->text();
}

void SetDutchLabels(QFileDialog& dialog, bool save)
{
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Zoeken in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Bestandsnaam:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Bestandstypen:"));
    dialog.setLabelText(QFileDialog::Accept,
                        save ? QStringLiteral("&Opslaan") : QStringLiteral("&Openen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuleren"));
}

QColor ColorOf(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t NumberOf(const QColor& color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
           std::uint32_t(color.blue()) << 16;
}

QFont QFontOf(const Font& font)
{
    QFont qfont(Q(font.name));
    if (font.size > 0)
        qfont.setPointSizeF(font.size);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikethru);
    return qfont;
}

// The family's style nearest the font's look: the same slant, the nearest
// weight, of equals the shortest name ("Book" before "Condensed"). The font
// dialog looks the start's style up by its generic name ("Normal") and, where
// the family names its styles otherwise ("Book", "Oblique"), starts on the
// first of its list, which an OK would then take over unasked.
QString NearestStyle(const QFont& font)
{
    QString nearest;
    int nearestDistance = 0;
    for (const QString& style : QFontDatabase::styles(font.family())) {
        if (QFontDatabase::italic(font.family(), style) != font.italic()) continue;
        const int distance = std::abs(QFontDatabase::weight(font.family(), style) - int(font.weight()));
        if (nearest.isEmpty() || distance < nearestDistance ||
            (distance == nearestDistance && style.size() < nearest.size())) {
            nearest = style;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace

MsgBoxResult QtBackend::ShowMessage(const MessageRequest& request)
{
    // A message asked without a title carries the program's name, as every
    // other message of the program does.
    const QString caption =
        request.caption.empty() ? QApplication::applicationName() : Q(request.caption);
    QMessageBox box(BoxIcon(request.Icon()), caption, DisplayText(request.text), QMessageBox::NoButton,
                    Owner());
    box.setTextFormat(Qt::PlainText);  // a "<" in a message is no markup
    for (auto answer : request.Offered())
        box.addButton(BoxButton(answer))->setText(ButtonText(answer));
    box.setDefaultButton(BoxButton(request.DefaultAnswer()));
    box.setEscapeButton(BoxButton(request.EscapeAnswer()));
    RoomForTitle(box);
    Run(box);
    for (auto answer : request.Offered())
        if (box.clickedButton() == box.button(BoxButton(answer)))
            return answer;
    return request.EscapeAnswer();
}

std::optional<std::string> QtBackend::AskText(const InputRequest& request)
{
    QInputDialog dialog(Owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(Q(request.title));
    dialog.setLabelText(DisplayText(request.prompt));
    dialog.setTextValue(Q(request.defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuleren"));
    if (Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<FileChoice> QtBackend::AskFiles(const FileRequest& request)
{
    QFileDialog dialog(Owner(), Q(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !(request.save && request.Has(cdlOFNOverwritePrompt)));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(FileMode(request));
    SetDutchLabels(dialog, request.save);
    WholeColumns(dialog);

    QStringList filters;
    for (const auto& entry : FileFilter::Parse(request.filter))
        filters << NameFilter(entry);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int start = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                              ? request.filterIndex : 1;
        dialog.selectNameFilter(filters[start - 1]);
    }
    if (!request.initDir.empty())
        dialog.setDirectory(Q(request.initDir));
    if (!request.fileName.empty())
        dialog.selectFile(Q(request.fileName));

    if (Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileChoice choice;
    for (const auto& path : dialog.selectedFiles())
        choice.paths.push_back(path.toStdString());
    if (const QString typed = TypedName(dialog); !typed.isEmpty())
        choice.paths = {QDir::cleanPath(dialog.directory().absoluteFilePath(typed)).toStdString()};
    choice.filterIndex = ChosenFilter(dialog, filters, request.filterIndex);
    return choice;
}

std::optional<std::string> QtBackend::AskFolder(const FolderRequest& request)
{
    QFileDialog dialog(Owner(), Q(request.title), Q(request.initDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    SetDutchLabels(dialog, false);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    if (Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::uint32_t> QtBackend::AskColor(const ColorRequest& request)
{
    QColorDialog dialog(ColorOf(request.initial), Owner());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return NumberOf(dialog.selectedColor());
}

std::optional<Font> QtBackend::AskFont(const FontRequest& request)
{
    // A stored name such as "MS Sans Serif" is shown as the font that serves
    // it (the dialog lists only real families). Confirmed, the dialog's family
    // is the answer, also when it is the one that served the stored name: the
    // user saw and accepted that font, and the name shown afterwards must be
    // the one the dialog showed. Only a cancelled dialog keeps the stored name.
    QFont start = QFontOf(request.initial);
    start.setFamily(QFontInfo(start).family());
    start.setStyleName(NearestStyle(start));
    QFontDialog dialog(start, Owner());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    Font font = request.initial;
    if (!chosen.family().isEmpty())
        font.name = chosen.family().toStdString();
    font.size = chosen.pointSizeF();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    if (request.flags & cdlCFEffects) {
        font.underline = chosen.underline();
        font.strikethru = chosen.strikeOut();
    }
    return font;
}

namespace {

constexpr double kTwipsPerPoint = 20;

// The dialogs work on a printer object: it starts with the request's settings
// and is read back when the user confirms.
void PreparePrinter(QPrinter& printer, const PageSetup& setup)
{
    if (!setup.device.empty())
        printer.setPrinterName(Q(setup.device));
    const QPageSize::PageSizeId paper = QPageSize::id(setup.paperSize);
    if (paper != QPageSize::Custom)
        printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(setup.orientation == 1 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(setup.marginLeft, setup.marginTop, setup.marginRight,
                                     setup.marginBottom) / kTwipsPerPoint,
                           QPageLayout::Point);
}

PageSetup ChosenSetup(const QPrinter& printer, const PageSetup& initial)
{
    PageSetup setup = initial;
    if (!printer.printerName().isEmpty())
        setup.device = printer.printerName().toStdString();
    const QPageLayout layout = printer.pageLayout();
    if (layout.pageSize().windowsId() > 0)
        setup.paperSize = layout.pageSize().windowsId();
    setup.orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    // Read in millimetres (to a hundredth): in points the layout rounds to
    // whole points, and 1134 twips came back as 1140.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter) / 25.4 * 72 * kTwipsPerPoint;
    setup.marginLeft = margins.left();
    setup.marginRight = margins.right();
    setup.marginTop = margins.top();
    setup.marginBottom = margins.bottom();
    return setup;
}

// Beside a printer, the page set-up dialog does not start from the printer
// object it is given: it puts that printer's own default paper and printable
// margins into its controls, so that a set-up confirmed as it stood came back
// as A4 with other margins. So the set-up is put into the dialog's controls
// again (paper, orientation, margins), as a user would enter it; without a
// printer this changes nothing. The margins are entered in millimetres (to a
// hundredth, finer than a twip), and the dialog then shows them in its own
// unit again.
void ShowSetupInPageDialog(QDialog& dialog, const PageSetup& setup)
{
    if (auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
        const QPageSize::PageSizeId wanted = QPageSize::id(setup.paperSize);
        for (int i = 0; i < sizes->count(); ++i)
            if (sizes->itemData(i).value<QPageSize>().id() == wanted && wanted != QPageSize::Custom) {
                sizes->setCurrentIndex(i);
                break;
            }
    }
    const QString orientation = setup.orientation == 1 ? QStringLiteral("landscape") : QStringLiteral("portrait");
    if (auto* button = dialog.findChild<QRadioButton*>(orientation); button && !button->isChecked())
        button->click();
    auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    const int millimetres = units ? units->findData(QVariant::fromValue(QPageLayout::Millimeter)) : -1;
    if (millimetres < 0)
        return;
    // The dialog follows its unit list as the user picks from it.
    const auto pickUnit = [units](int index) {
        units->setCurrentIndex(index);
        emit units->activated(index);
    };
    const int shownUnit = units->currentIndex();
    pickUnit(millimetres);
    const std::pair<const char*, double> margins[] = {{"leftMargin", setup.marginLeft},
                                                      {"topMargin", setup.marginTop},
                                                      {"rightMargin", setup.marginRight},
                                                      {"bottomMargin", setup.marginBottom}};
    for (const auto& [name, twips] : margins)
        if (auto* box = dialog.findChild<QDoubleSpinBox*>(QLatin1String(name)))
            box->setValue(twips / kTwipsPerPoint / 72 * 25.4);
    pickUnit(shownUnit);
}

}  // namespace

std::optional<PageSetup> QtBackend::AskPrintSetup(const PrintDialogRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, request.initial);
    std::unique_ptr<QDialog> dialog;
    if (request.kind == pdPrinter) {
        dialog = std::make_unique<QPrintDialog>(&printer, Owner());
    } else if (printer.outputFormat() != QPrinter::NativeFormat) {
        // No printer of the system (printing goes to PDF): Qt's page set-up
        // would only complain on the console, so the program's own asks.
        PageSetupDialog own(request.initial, Owner());
        if (Run(own) != QDialog::Accepted)
            return std::nullopt;
        return own.Chosen();
    } else {
        dialog = std::make_unique<QPageSetupDialog>(&printer, Owner());
        ShowSetupInPageDialog(*dialog, request.initial);
    }
    if (Run(*dialog) != QDialog::Accepted)
        return std::nullopt;
    return ChosenSetup(printer, request.initial);
}

int QtBackend::ShowModal(QDialog& dialog)
{
    return Run(dialog);
}

}  // namespace ui
