/*
 * Builds rows of check boxes inside a frame and converts their state to and from one number. Row 0
 * is the template that gives later rows their size and left position, so SetTemplate must run
 * before AddRow and Arrange. AddRow leaves a row hidden until Arrange places it, and Sum and
 * SetBits use the same bit order, so a value survives the round trip.
 */
#include "RapportDef/uCheckLijst.h"

#include "RapportDef/RapportTwips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

#include <cmath>

uCheckLijst::uCheckLijst(QWidget* parent, int widthTwips, int heightTwips, bool templateCounts)
    : QWidget(parent), fra_(new QFrame(this)), txtValue_(new QLineEdit(this)), templateCounts_(templateCounts)
{
    resize(RapportTwips::ToPixelsX(widthTwips), RapportTwips::ToPixelsY(heightTwips));
    fra_->setFrameShape(QFrame::NoFrame);
    fra_->setGeometry(rect());
    txtValue_->hide();
}

void uCheckLijst::SetTemplate(const QRect& chkTwips, std::vector<QWidget*> parts)
{
    auto* chk = new QCheckBox(fra_);
    chk->setGeometry(RapportTwips::ToPixelsX(chkTwips.x()), RapportTwips::ToPixelsY(chkTwips.y()),
                     RapportTwips::ToPixelsX(chkTwips.width()), RapportTwips::ToPixelsY(chkTwips.height()));
    chk->setBackgroundRole(backgroundRole());
    rows_.push_back({chk, std::move(parts)});
}

int uCheckLijst::AddRow(const QString& caption, std::vector<QWidget*> parts)
{
    // This reference points into rows_ and may dangle once push_back below reallocates, so it is
    // used only before that.
    const Row& model = rows_.front();
    auto* chk = new QCheckBox(caption, fra_);
    chk->setFont(model.chk->font());
    chk->resize(model.chk->size());
    chk->hide();
    for (std::size_t i = 0; i < parts.size() && i < model.parts.size(); ++i) {
        parts[i]->resize(model.parts[i]->size());
        parts[i]->hide();
    }
    const int index = int(rows_.size());
    rows_.push_back({chk, std::move(parts)});
    // clicked fires for the user's clicks but not for setChecked, so SetBits does not reach
    // RowClicked. The index stays valid because rows are only appended.
    connect(chk, &QCheckBox::clicked, this, [this, index] { RowClicked(index); });
    return index;
}

void uCheckLijst::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fra_->setGeometry(rect());
}

bool uCheckLijst::IsSet(int index) const { return Check(index).checkState() != Qt::Unchecked; }

double uCheckLijst::Sum() const
{
    const int n = RowCount();
    float sum = 0.0f;
    // With three rows, checking the first and the last gives 4 + 1 = 5; a counting template adds
    // 8. A float holds such sums exactly up to 24 bits.
    for (int k = 1; k <= n; ++k)
        if (IsSet(k)) sum += std::ldexp(1.0f, n - k);
    if (templateCounts_ && IsSet(0)) sum += std::ldexp(1.0f, n);
    return sum;
}

void uCheckLijst::SetBits(double value)
{
    const long long bits = std::llround(value);
    const int n = RowCount();
    for (int k = n; k >= 1; --k) Check(k).setChecked((bits >> (n - k)) & 1);
    if (templateCounts_) Check(0).setChecked((bits >> n) & 1);
}

void uCheckLijst::RowClicked(int) { txtValue_->setText(QString::number(Sum(), 'g', 10)); }

bool uCheckLijst::Enabled() const { return fra_->isEnabled(); }

void uCheckLijst::SetEnabled(bool enabled)
{
    fra_->setEnabled(enabled);
    for (int k = 1; k <= RowCount(); ++k) Check(k).setEnabled(enabled);
}

void uCheckLijst::Arrange()
{
    const Row& model = rows_.front();
    model.chk->hide();
    for (QWidget* part : model.parts) part->hide();
    int top = 0;
    for (int k = RowCount(); k >= 1; --k) {
        // Adding the height before placing leaves one row's space free at the top: with a height
        // of 20, three rows land at 20, 40 and 60.
        top += model.chk->height();
        const Row& row = rows_[std::size_t(k)];
        row.chk->move(model.chk->x(), top);
        row.chk->show();
        for (std::size_t i = 0; i < row.parts.size() && i < model.parts.size(); ++i) {
            row.parts[i]->move(model.parts[i]->x(), top);
            row.parts[i]->show();
        }
    }
    Arranged();
}
