#pragma once
// Picks lines from a list: the available lines on the left, the chosen ones
// on the right, and ">", "<", ">>", "<<" between them. A moved line goes to
// the end of the other list; lines compare whole and exactly.

#include <QWidget>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class uSortCodeRange : public QWidget {
public:
    explicit uSortCodeRange(QWidget* parent = nullptr);

    // Adds to what the lists hold; a chosen line is taken off the available
    // ones, and shown as chosen even when it is not among them.
    void Init(const std::vector<std::string>& colLijst, const std::vector<std::string>& colSelect);
    // Appends the chosen lines, in list order.
    void GetColSelect(std::vector<std::string>& colSelect) const;
    void WisUitLijst(const std::string& sCode);
    void VoegtoeAanLijst(const std::string& sCode);
    void VoegtoeAanSelectie(const std::string& sCode);
    void WisUitSelectie(const std::string& sCode);
    // The text before the first Tab, when that Tab is not the first character.
    static std::string fnsCode(const std::string& sRegel);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    QListWidget& Lijst() const { return *lstLijst_; }
    QListWidget& Selectie() const { return *lstSelect_; }
    QPushButton& CmdSelect() const { return *cmdSelect_; }
    QPushButton& CmdDeSelect() const { return *cmdDeSelect_; }
    QPushButton& CmdSelectAll() const { return *cmdSelectAll_; }
    QPushButton& CmdDeselectAll() const { return *cmdDeselectAll_; }

private:
    static void Remove(QListWidget& list, const std::string& line);
    void MoveCurrent(QListWidget& from, QListWidget& to);
    void MoveAll(QListWidget& from, QListWidget& to);

    QListWidget* lstLijst_;
    QListWidget* lstSelect_;
    QPushButton* cmdSelect_;
    QPushButton* cmdDeSelect_;
    QPushButton* cmdSelectAll_;
    QPushButton* cmdDeselectAll_;
    bool busy_ = false;
};
