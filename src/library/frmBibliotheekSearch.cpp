// frmBibliotheek: the search box. Enter finds the next element of the entry
// kind, in code order after the current row's code, whose own description or
// the description of one of its children of the next kind holds the search
// text; the branch that leads to it is read and opened and its row made
// current. The texts go into the queries as bound values.
#include "library/frmBibliotheek.h"

#include "QebFunc/ADO.h"
#include "QebFunc/UtilsText.h"
#include "frame/PassOver.h"
#include "grid/Grid.h"
#include "library/clsBasis.h"
#include "model/GridRows.h"
#include "platform/ado/Recordset.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>

namespace {

class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

long CharCount(const std::string& text) { return long(QString::fromStdString(text).toStdU32String().size()); }

// The search text inside a LIKE pattern with "\" as its escape: the
// characters that once could break the query stand for any one character, as
// the "?" that replaces them says; every other character, "_" too, stands
// for itself.
std::string LikePattern(const std::string& text)
{
    std::string pattern = "%";
    for (char c : text) {
        if (c == '?') pattern += '_';
        else if (c == '_' || c == '\\') pattern += std::string("\\") + c;
        else pattern += c;
    }
    return pattern + "%";
}

}  // namespace

void frmBibliotheek::FindElement(long, long kind)
{
    if (!basis_ || !basis_->DataBase()) return;
    EnsureLoaded();
    WaitPointer wait;
    PassOver([&] {
        Grid& grid = *vsBiblio_;
        const long current = grid.Row() < 1 ? 1 : grid.Row();
        // An empty grid has no row 1: the search then starts from the empty code.
        const std::string code =
            current < grid.Rows() ? grid.Value("sCode", current, flex::cellText, std::string()).ToText() : "";
        if (auto description = grid.Columns().Item("mOmschrijving")) grid.SetCol(description->Position - 1);
        const std::string text = Utils::ReplaceChars(txtZoeken_->text().toStdString(), {"'", "\"", "#", "%"},
                                                     {"?", "?", "?", "?"});
        const std::string pattern = LikePattern(text);
        auto hits = basis_->DataBase()->Recordset(
            "SELECT E1.ID_Element, E1.nType, E1.sCode FROM (Element AS E1 LEFT JOIN Koppel ON (E1.ID_Element = "
            "Koppel.ID_Parent)) LEFT JOIN Element AS E2 ON (E2.ID_Element = Koppel.ID_Child) WHERE ((E1.nType = ?) "
            "AND (E2.nType = ?)) AND ((E1.mOmschrijving LIKE ? ESCAPE '\\') OR (E2.mOmschrijving LIKE ? ESCAPE '\\')) AND "
            "(substr(E1.sCode, 1, ?) > ? COLLATE NOCASE) ORDER BY E1.sCode",
            ado::adOpenStatic, ado::adLockReadOnly, {kind, kind + 1, pattern, pattern, CharCount(code), code});
        if (!hits) return;
        if (hits->IsEOF()) {
            hits->Close();
            return;
        }
        const std::string found = ADO::CheckNull(hits->Fields("sCode"), std::string()).ToText();
        clsKey hit;
        hit.InitKey(int(kind), int(hits->Fields("ID_Element").Value().ToLong()), 0);
        hits->Close();
        if (Utils::FindKeyRow(grid, hit) == 0) OpenHitBranch(kind, found, hit);
        SetKey(hit);
    });
}

// Reads the levels between the nearest ancestor that has a row and the hit,
// outermost first, so that the hit gets a row of its own.
void frmBibliotheek::OpenHitBranch(long kind, const std::string& code, const clsKey&)
{
    auto ancestors = basis_->DataBase()->Recordset(
        "SELECT DISTINCT ID_Element, sCode FROM Element WHERE (nType = ?) AND (instr(lower(?), lower(sCode)) = 1) "
        "AND (length(sCode) < ?) ORDER BY sCode DESC",
        ado::adOpenStatic, ado::adLockReadOnly, {kind, code, CharCount(code)});
    if (!ancestors) return;
    std::vector<clsKey> nearestFirst;
    for (; !ancestors->IsEOF(); ancestors->MoveNext()) {
        clsKey key;
        key.InitKey(int(kind), int(ancestors->Fields("ID_Element").Value().ToLong()), 0);
        nearestFirst.push_back(key);
    }
    ancestors->Close();
    for (std::size_t i = 0; i < nearestFirst.size(); ++i) {
        if (Utils::FindKeyRow(*vsBiblio_, nearestFirst[i]) == 0) continue;
        for (std::size_t j = i + 1; j-- > 0;) basis_->ReadLevel(kind, &nearestFirst[j]);
        return;
    }
}
