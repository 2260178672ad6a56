// The documents and photos of an element, listed under its row: one line
// per linked document, then one line per photo with its thumbnail drawn in
// the description column.
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"

#include "RapportDef/cAfdrDef.h"
#include "frame/clsDataBase.h"
#include "model/clsElement.h"
#include "plan/clsPlan.h"

#include <QImage>

#include <cmath>

namespace {

// Serves DOCUMENT and FOTO records alike, as both are read by the same field names. Any id other
// than 9 and 10 ends at sLocatie, so callers test with IsDocumentKolom first, which leaves only 11
// to get there.
ado::Variant Waarde(ado::Recordset& rs, int kolId)
{
    const char* veld = kolId == 9 ? "sCode" : kolId == 10 ? "sOmschrijving" : "sLocatie";
    return rs.Fields(veld).Value();
}

bool IsDocumentKolom(int kolId) { return kolId >= 9 && kolId <= 11; }

// Gives a null image for an empty field and also for bytes that cannot be decoded, so the caller
// has only the image to test.
QImage Thumbnail(ado::Recordset& rs)
{
    const ado::Variant data = rs.Fields("oleFoto").Value();
    if (data.IsNull() || data.IsEmpty()) return {};
    const auto bytes = data.AsBytes();
    QImage plaatje;
    plaatje.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
    return plaatje;
}

// The picture's own width in hundredths of a millimetre, by its resolution.
double NatuurlijkeBreedte(const QImage& plaatje)
{
    // Without a positive resolution the picture counts as 96 dots per inch, about 3780 per metre.
    // At 3000 dots per metre, 300 pixels give 300 * 100000 / 3000 = 10000.
    const double perMeter = plaatje.dotsPerMeterX() > 0 ? plaatje.dotsPerMeterX() : 96 / 0.0254;
    return plaatje.width() * 100000.0 / perMeter;
}

}  // namespace

void clsRapportAfdrukPlan::PrintDocumenten(clsElement& element)
{
    const cAfdrOptie& o = Opties();
    const std::string waar = " where ID_Element=" + std::to_string(element.Key.ID);
    if (o.bOverzichtDocumenten) {
        rsDocumenten_ = plan_->DataBase().Recordset("Select * from DOCUMENT" + waar, ado::adOpenKeyset,
                                                    ado::adLockReadOnly);
        if (rsDocumenten_ && !(rsDocumenten_->IsBOF() && rsDocumenten_->IsEOF())) {
            ZetStijl(OverzichtDocumenten);
            RegelsVoorStijl("OVERZICHT DOCUMENTEN", false);
            for (rsDocumenten_->MoveFirst(); !rsDocumenten_->IsEOF(); rsDocumenten_->MoveNext()) {
                int kolomTeller = 0;
                for (const clsRapportAfdrKolom& kolom : kolommen_) {
                    // Only enabled columns are counted, so the number handed to Afdrukken is the
                    // place among those, not the index in kolommen_.
                    if (kolom.Enabled) ++kolomTeller;
                    if (IsDocumentKolom(kolom.KolID)) Afdrukken(Waarde(*rsDocumenten_, kolom.KolID), kolom, kolomTeller, 0);
                }
                regelHoogte_ = long(apparaat_.TextHeight("W"));
                VolgendeRegel();
            }
        }
    }
    if (!o.bAfbeelding) return;
    rsFotos_ = plan_->DataBase().Recordset("Select * from FOTO" + waar, ado::adOpenKeyset, ado::adLockReadOnly);
    if (!rsFotos_ || (rsFotos_->IsBOF() && rsFotos_->IsEOF())) return;
    ZetStijl(OverzichtDocumenten);
    for (rsFotos_->MoveFirst(); !rsFotos_->IsEOF(); rsFotos_->MoveNext()) {
        double h = 0;
        int kolomTeller = 0;
        for (const clsRapportAfdrKolom& kolom : kolommen_) {
            if (kolom.Enabled) ++kolomTeller;
            if (kolom.KolID == 2 && kolom.Enabled) {
                const QImage plaatje = Thumbnail(*rsFotos_);
                if (plaatje.isNull() || plaatje.width() == 0) continue;
                // The picture is narrowed to the column but never widened beyond its own width;
                // the height follows in proportion: 800 by 600 pixels at w = 4000 gives h = 3000.
                const double w = std::min(double(kolom.Breedte), NatuurlijkeBreedte(plaatje));
                h = std::nearbyint(float(plaatje.height()) / float(plaatje.width()) * w);
                // The whole picture has to fit above onderGrens_. The break comes before y is
                // read, or the picture would be placed at the old page's height.
                if (actie_ != AfdrukPlan_Export_xls && apparaat_.CurrentY() + h > onderGrens_) NieuwePagina();
                const double y = apparaat_.CurrentY();
                apparaat_.SetPicture(plaatje, kolom.Links, y, kolom.Links + w, y + h);
            } else if (IsDocumentKolom(kolom.KolID)) {
                Afdrukken(Waarde(*rsFotos_, kolom.KolID), kolom, kolomTeller, 0);
            }
        }
        regelHoogte_ = long(apparaat_.TextHeight("W"));
        VolgendeRegel();
        // The text line is closed first; the second step takes the picture's height when that
        // exceeds a line, so that the next photo starts below it.
        if (h > regelHoogte_) regelHoogte_ = long(h);
        VolgendeRegel();
    }
}

void clsRapportAfdrukPlan::VulPicBox(const QImage& foto, long links)
{
    const double y = apparaat_.CurrentY();
    apparaat_.SetPicture(foto, links, y, links + 100, y + 100);
    apparaat_.SetCurrentY(y + 100 + regelHoogte_);
}
