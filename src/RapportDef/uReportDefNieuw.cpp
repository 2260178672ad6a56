// uReportDef: making definitions (from the printer's defaults, as a copy of
// one row, or as a full copy with columns, options, filters and styles) and
// marking the chosen one as the default.
#include "RapportDef/uReportDef.h"

#include "RapportDef/cAfdrDef.h"
#include "RapportDef/cLibrary.h"

#include <cmath>

namespace {

std::string Criterion(const std::string& field, long value) { return field + " = " + std::to_string(value); }

std::string YesNo(bool on) { return on ? "Y" : "N"; }

}  // namespace

// A field that reports no size leaves the name as it is. Length counts QString units, not UTF-8
// bytes: with a size of 4, "Café" fits although it takes five bytes, and "Omzet" becomes "Omze".
std::string uReportDef::CutToNameSize(const std::string& description)
{
    const long size = store_->RsDef()->Fields(store_->FLD_DEF_NAAM).DefinedSize();
    if (size <= 0) return description;
    // Cut whole characters, never a character's bytes apart.
    const QString text = QString::fromStdString(description);
    return text.size() > size ? text.left(size).toStdString() : description;
}

// Stores the definition row, refreshes the grid, then raises Add. Paper size and orientation are
// read before NewRapport runs, margins and font after it, so a handler that changes the printer
// affects only the latter.
long uReportDef::AddRapport(std::string sDescription)
{
    const std::int16_t paperSize = std::int16_t(VSPrinter1_.PaperSize());
    const std::int16_t orientation = std::int16_t(VSPrinter1_.Orientation());
    if (sDescription.empty() && NewRapport) {
        ado::Variant asked = sDescription;
        NewRapport(asked);
        // The handler answers by writing into the Variant; Null becomes an empty name, and an
        // empty answer does not stop the addition.
        sDescription = asked.IsNull() ? std::string() : asked.ToText();
    }
    const long id = store_->NewDefID();
    auto rs = store_->RsDef();
    rs->AddNew();
    rs->Fields(store_->FLD_DEF_ID).SetValue(id);
    // Only the stored name is cut; Add gets the description at its full length.
    rs->Fields(store_->FLD_DEF_NAAM).SetValue(CutToNameSize(sDescription));
    rs->Fields(store_->FLD_DEF_PAPIERFORMAAT).SetValue(int(paperSize));
    rs->Fields(store_->FLD_DEF_ORIENTATIE).SetValue(int(orientation));
    rs->Fields(store_->FLD_DEF_MARGE_BOVEN).SetValue(std::lround(VSPrinter1_.MarginTop()));
    rs->Fields(store_->FLD_DEF_MARGE_ONDER).SetValue(std::lround(VSPrinter1_.MarginBottom()));
    rs->Fields(store_->FLD_DEF_MARGE_LINKS).SetValue(std::lround(VSPrinter1_.MarginLeft()));
    rs->Fields(store_->FLD_DEF_MARGE_RECHTS).SetValue(std::lround(VSPrinter1_.MarginRight()));
    rs->Fields(store_->FLD_DEF_OPMAAK).SetValue(fnsPrinterOpmaak());
    rs->Fields(store_->FLD_DEF_INVOER_EENHEID).SetValue(1);
    rs->Update();
    Record2Grid();
    ado::Variant newId = 0, description = sDescription, paper = int(paperSize), orient = int(orientation);
    if (Add) Add(newId, description, paper, orient);
    SetFocus();
    return id;
}

// The printer's font as a style string; sizes with a finer fraction than a
// hundredth of a point are rounded to it.
std::string uReportDef::fnsPrinterOpmaak() const
{
    const printer::PrintSurface& p = VSPrinter1_;
    return "[FNM=" + p.FontName().toStdString() + "][FSZ=" + std::to_string(std::lround(p.FontSize() * 100)) +
           "][FWD=1][FBD=" + YesNo(p.FontBold()) + "][FIT=" + YesNo(p.FontItalic()) + "][FUN=" +
           YesNo(p.FontUnderline()) + "][FST=" + YesNo(p.FontStrikethru()) + "][CFR=" +
           std::to_string(p.TextColor()) + "][CBK=16777215][ALG=]";
}

// Copies the definition row alone; CopyRapport1 adds the rows that belong to it. nRapportNr must
// be the ID of an existing definition, because its row is read straight after the filter is set.
long uReportDef::CopyRapport(std::int16_t nRapportNr, std::string sDescription)
{
    if (sDescription.empty() && NewRapport) {
        ado::Variant asked = sDescription;
        NewRapport(asked);
        sDescription = asked.IsNull() ? std::string() : asked.ToText();
    }
    auto rs = store_->RsDef();
    rs->SetFilter(Criterion(store_->FLD_DEF_ID, nRapportNr));
    // Paper size and orientation must stay first in this list, since values[0] and values[1] are
    // handed to Add below.
    const std::string* copied[] = {&store_->FLD_DEF_PAPIERFORMAAT, &store_->FLD_DEF_ORIENTATIE,
                                   &store_->FLD_DEF_MARGE_BOVEN,   &store_->FLD_DEF_MARGE_ONDER,
                                   &store_->FLD_DEF_MARGE_LINKS,   &store_->FLD_DEF_MARGE_RECHTS,
                                   &store_->FLD_DEF_OPMAAK,        &store_->FLD_DEF_INVOER_EENHEID};
    // AddNew makes the new row the current one, so the source values have to be held here before
    // it.
    std::vector<ado::Variant> values;
    rs->MoveFirst();
    for (const std::string* field : copied) values.push_back(rs->Fields(*field).Value());
    const long id = store_->NewDefID();
    rs->AddNew();
    rs->Fields(store_->FLD_DEF_ID).SetValue(id);
    rs->Fields(store_->FLD_DEF_NAAM).SetValue(CutToNameSize(sDescription));
    for (std::size_t i = 0; i < values.size(); ++i) rs->Fields(*copied[i]).SetValue(values[i]);
    rs->Update();
    // The new row is outside the filter; the grid takes it from an open view.
    rs->SetFilter(Criterion(store_->FLD_DEF_ID, id));
    rs->MoveFirst();
    Record2Grid();
    ado::Variant newId = 0, description = sDescription, paper = values[0], orient = values[1];
    if (Add) Add(newId, description, paper, orient);
    SetFocus();
    return id;
}

// Rows are read through the filter on from and added through a clone, which shares the data but
// keeps its own position, so adding does not move the loop. The copies carry the key to and fall
// outside the filter; from and to must therefore differ. Copying 3 to 9 repeats each row of 3
// under key 9.
void uReportDef::CopyRowsOf(ado::Recordset& rows, const std::string& idField, const std::function<long()>& newId,
                            const std::string& keyField, long from, long to)
{
    auto adder = rows.Clone();
    rows.SetFilter(Criterion(keyField, from));
    // MoveFirst fails on an empty recordset, so a definition without such rows is passed over.
    if (!(rows.IsBOF() && rows.IsEOF())) {
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
            adder->AddNew();
            for (int i = 0; i < rows.FieldCount(); ++i) {
                const std::string& name = rows.Fields(i).Name();
                // An empty idField means the rows get no ID of their own; newId is then not called
                // and may be an empty function.
                if (!idField.empty() && name == idField)
                    adder->Fields(i).SetValue(newId());
                else if (name == keyField)
                    adder->Fields(i).SetValue(to);
                else
                    adder->Fields(i).SetValue(rows.Fields(i).Value());
            }
            adder->Update();
        }
    }
    rows.SetFilter("");
}

// The definition row is copied first, as its new ID is the key for the rows that follow.
// CopyRapport raises Add before it returns, so at that moment the copied columns, options, filters
// and styles are not there yet.
long uReportDef::CopyRapport1(std::int16_t nRapportNr, const std::string& sRapportOmsch)
{
    const long id = CopyRapport(nRapportNr, sRapportOmsch);
    cAfdrDef& s = *store_;
    s.LeesDefKolommen(nRapportNr);
    CopyRowsOf(*s.RsDefKolommen(), s.FLD_KOLOM_ID, [&] { return s.NewKolID(); }, s.FLD_KOLOM_DEF_ID, nRapportNr, id);
    s.LeesDefOpties(nRapportNr, true);
    CopyRowsOf(*s.RsDefOpties(), {}, {}, s.FLD_OPTIE_DEF_ID, nRapportNr, id);
    s.LeesDefOptiesFilter(nRapportNr, 0);
    CopyRowsOf(*s.RsDefOptiesFilter(), s.FLD_FILTER_ID, [&] { return s.NewFilterID(); }, s.FLD_FILTER_DEF_ID,
               nRapportNr, id);
    s.LeesDefOpmaak(nRapportNr);
    CopyRowsOf(*s.RsDefOpmaak(), s.FLD_OPMAAK_ID, [&] { return s.NewOpmaakID(); }, s.FLD_OPMAAK_DEF_ID, nRapportNr,
               id);
    return id;
}

// Gives the ID of the grid's current row when the store holds it, otherwise 0; the default mark
// itself is not read.
long uReportDef::fnDefaultRapport()
{
    const std::int16_t n = CurrentID();
    auto rs = store_->RsDef();
    rs->SetFilter(Criterion(store_->FLD_DEF_ID, n));
    const long result = rs->IsEOF() ? 0 : long(rs->Fields(store_->FLD_DEF_ID).Value().ToLong());
    rs->SetFilter("");
    return result;
}

// Walks the store by position, one pass for each grid row below the fixed ones, and writes the
// mark on every row it reaches. With IDs 4, 7 and 9 and 7 current, the passes write false, true,
// false.
void uReportDef::MaakRapportDefault()
{
    const std::int16_t n = CurrentID();
    auto rs = store_->RsDef();
    const flex::FlexGrid& g = *vsgrdColumns_;
    for (long k = 1; k <= g.Rows() - g.FixedRows(); ++k) {
        rs->SetFilter("");
        if (rs->IsBOF() && rs->IsEOF()) break;
        rs->MoveFirst();
        rs->Move(k - 1);
        // A grid with more rows than the store runs past the end; those passes write nothing.
        if (rs->IsEOF()) continue;
        const bool isDefault = rs->Fields(store_->FLD_DEF_ID).Value().ToLong() == n;
        rs->Fields(store_->FLD_DEF_DEFAULT).SetValue(isDefault);
        rs->Update();
    }
}
