/*
 * Lays out two lists with four buttons between them and moves lines from one to the other as plain
 * text, making a new item at the target and deleting the old one. Both directions share the same
 * two move routines, called with the lists swapped. A double click goes through the matching
 * button, and a busy flag keeps it out while a move is under way.
 */
#include "RapportDef/uSortCodeRange.h"

#include "RapportDef/RapportTwips.h"

#include <QListWidget>
#include <QPushButton>

namespace {

QRect Twips(int left, int top, int width, int height)
{
    return QRect(RapportTwips::ToPixelsX(left), RapportTwips::ToPixelsY(top), RapportTwips::ToPixelsX(width),
                 RapportTwips::ToPixelsY(height));
}

}  // namespace

uSortCodeRange::uSortCodeRange(QWidget* parent)
    : QWidget(parent), lstLijst_(new QListWidget(this)), lstSelect_(new QListWidget(this))
{
    resize(RapportTwips::ToPixelsX(11580), RapportTwips::ToPixelsY(2040));
    lstLijst_->setGeometry(Twips(0, 0, 5000, 2010));
    lstSelect_->setGeometry(Twips(6480, 0, 5000, 2010));
    // The buttons stand in the gap between the lists, twips 5000 to 6480: 5160 plus a width of
    // 1200 ends at 6360.
    auto button = [this](const char* caption, int top) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setGeometry(Twips(5160, top, 1200, 330));
        return b;
    };
    cmdSelect_ = button(">", 120);
    cmdDeSelect_ = button("<", 480);
    cmdSelectAll_ = button(">>", 960);
    cmdDeselectAll_ = button("<<", 1320);
    connect(cmdSelect_, &QPushButton::clicked, this, [this] { MoveCurrent(*lstLijst_, *lstSelect_); });
    connect(cmdDeSelect_, &QPushButton::clicked, this, [this] { MoveCurrent(*lstSelect_, *lstLijst_); });
    connect(cmdSelectAll_, &QPushButton::clicked, this, [this] { MoveAll(*lstLijst_, *lstSelect_); });
    connect(cmdDeselectAll_, &QPushButton::clicked, this, [this] { MoveAll(*lstSelect_, *lstLijst_); });
    // click() does nothing on a disabled button, so a double click obeys the button's enabled
    // state.
    connect(lstLijst_, &QListWidget::itemDoubleClicked, this, [this] { if (!busy_) cmdSelect_->click(); });
    connect(lstSelect_, &QListWidget::itemDoubleClicked, this, [this] { if (!busy_) cmdDeSelect_->click(); });
}

void uSortCodeRange::Init(const std::vector<std::string>& colLijst, const std::vector<std::string>& colSelect)
{
    for (const std::string& line : colLijst) VoegtoeAanLijst(line);
    for (const std::string& line : colSelect) {
        VoegtoeAanSelectie(line);
        // One equal line goes for each chosen one: with "A" twice in colLijst and once in
        // colSelect, one "A" stays available.
        WisUitLijst(line);
    }
}

void uSortCodeRange::GetColSelect(std::vector<std::string>& colSelect) const
{
    for (int i = 0; i < lstSelect_->count(); ++i) colSelect.push_back(lstSelect_->item(i)->text().toStdString());
}

// The first line equal to the text goes; the line now at its place, or the
// last line, becomes the current one.
void uSortCodeRange::Remove(QListWidget& list, const std::string& line)
{
    const QString text = QString::fromStdString(line);
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text() != text) continue;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list.takeItem(i);
        list.setCurrentRow(list.count() == 0 ? -1 : std::min(i, list.count() - 1));
        return;
    }
}

void uSortCodeRange::WisUitLijst(const std::string& sCode) { Remove(*lstLijst_, sCode); }
void uSortCodeRange::WisUitSelectie(const std::string& sCode) { Remove(*lstSelect_, sCode); }
void uSortCodeRange::VoegtoeAanLijst(const std::string& sCode) { lstLijst_->addItem(QString::fromStdString(sCode)); }
void uSortCodeRange::VoegtoeAanSelectie(const std::string& sCode)
{
    lstSelect_->addItem(QString::fromStdString(sCode));
}

void uSortCodeRange::MoveCurrent(QListWidget& from, QListWidget& to)
{
    QListWidgetItem* current = from.currentItem();
    if (!current) return;
    busy_ = true;
    const QString line = current->text();
    const int row = from.currentRow();
    delete from.takeItem(row);
    // The following line becomes current, so repeated clicks move successive lines: when B leaves
    // A, B, C, the current line is C.
    from.setCurrentRow(from.count() == 0 ? -1 : std::min(row, from.count() - 1));
    to.addItem(line);
    busy_ = false;
}

void uSortCodeRange::MoveAll(QListWidget& from, QListWidget& to)
{
    busy_ = true;
    // Lines are copied top down to keep their order, then removed from the bottom so that the
    // remaining indexes stay valid.
    for (int i = 0; i < from.count(); ++i) to.addItem(from.item(i)->text());
    for (int i = from.count() - 1; i >= 0; --i) delete from.takeItem(i);
    busy_ = false;
}

std::string uSortCodeRange::fnsCode(const std::string& sRegel)
{
    const std::size_t tab = sRegel.find('\t');
    // "A10", a Tab and "Alpha" give "A10"; a line without a Tab, or starting with one, comes back
    // whole.
    return tab != std::string::npos && tab >= 1 ? sRegel.substr(0, tab) : sRegel;
}

// Qt also reports the list as disabled while a parent is, so this can be false even after
// SetEnabled(true).
bool uSortCodeRange::Enabled() const { return lstLijst_->isEnabled(); }

void uSortCodeRange::SetEnabled(bool enabled)
{
    for (QWidget* part : std::initializer_list<QWidget*>{lstLijst_, lstSelect_, cmdSelect_, cmdDeSelect_,
                                                         cmdSelectAll_, cmdDeselectAll_})
        part->setEnabled(enabled);
}
