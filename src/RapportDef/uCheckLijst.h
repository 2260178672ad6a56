#pragma once
// What the level and filter lists share: a frame with a design-time template
// row and rows added after it, each with a check box, laid out from the last
// added at the top down to the first; and the checked rows as one number, a
// bit set in which the first row added is the highest bit and the last added
// bit 0 (with the template one bit above the first row where it counts).

#include <QWidget>

#include <vector>

class QCheckBox;
class QFrame;
class QLineEdit;

class uCheckLijst : public QWidget {
public:
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void Arrange();

    // 0 is the template row, 1 ... n the rows in the order they were added.
    QCheckBox& Check(int index) const { return *rows_.at(std::size_t(index)).chk; }
    int RowCount() const { return int(rows_.size()) - 1; }
    QFrame& Frame() const { return *fra_; }
    const std::vector<QWidget*>& Parts(int index) const { return rows_.at(std::size_t(index)).parts; }

protected:
    uCheckLijst(QWidget* parent, int widthTwips, int heightTwips, bool templateCounts);

    // Adds the template row: its check box at `chkTwips`, then its other parts.
    void SetTemplate(const QRect& chkTwips, std::vector<QWidget*> parts);
    // A new row, a copy of the template in size, hidden until Arrange.
    int AddRow(const QString& caption, std::vector<QWidget*> parts);

    void resizeEvent(QResizeEvent* event) override;

    double Sum() const;  // in single precision
    void SetBits(double value);
    bool IsSet(int index) const;

    // After the check box of a row was clicked.
    virtual void RowClicked(int index);
    // After Arrange laid the rows out.
    virtual void Arranged() {}

private:
    struct Row {
        QCheckBox* chk;
        std::vector<QWidget*> parts;
    };

    QFrame* fra_;
    QLineEdit* txtValue_;
    std::vector<Row> rows_;
    bool templateCounts_;
};
