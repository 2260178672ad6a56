/*
 * Copies one row of an options recordset into a cAfdrOptie, finding each column by the name that a
 * cAfdrDefNamen holds for it. Vul wraps the recordset and the given moment in one RowReader and
 * passes it to five fill functions in turn, each responsible for its own group of fields.
 * Conversions, range checks and defaults sit in the reader and in LastYear, so the fill functions
 * are little more than assignments. Nothing here moves the recordset: the row that is current on
 * entry is the row read. An error from a read passes straight through, and the fields not yet
 * reached keep what they held.
 */
#include "RapportDef/AfdrOpties.h"

#include "RapportDef/RapportTijd.h"
#include "platform/ado/Error.h"

#include <cstdint>
#include <limits>

namespace AfdrOpties {

namespace {

// Reads the columns of the current row, each converted as its field needs.
class RowReader {
public:
    // Both arguments are kept as references, so a reader must not outlive the recordset or the
    // moment; Vul uses it only within its own call.
    RowReader(ado::Recordset& rs, const QDateTime& nu) : rs_(rs), nu_(nu) {}

    // Goes through Value and not Number: a Null switch is not turned into false but reaches ToBool
    // as Null.
    bool Bool(const std::string& column) { return Value(column).ToBool(); }
    // An emptied number box leaves its column Null: the option holds none.
    double Double(const std::string& column) { return Number(column).ToDouble(); }
    // The value is narrowed from double to float, which keeps about seven significant digits.
    float Single(const std::string& column) { return float(Number(column).ToDouble()); }
    // Null counts as 0 here, while a number outside -32768 to 32767, such as 40000, raises the
    // overflow error.
    std::int16_t Int16(const std::string& column) { return Fit16(Number(column).ToLong()); }
    std::int32_t Enum(const std::string& column)
    {
        // Read without the Null-to-0 step, because 0 is a real choice in the enumerations and a
        // Null would pass for it. The check below guards only the 32-bit range; a number that
        // matches no enumerator goes through.
        const std::int64_t value = Value(column).ToLong();
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            ado::Raise(ado::err::kOverflow);
        return std::int32_t(value);
    }
    std::string Text(const std::string& column)
    {
        // Null and an empty text both end up as an empty string, so the options record cannot tell
        // them apart.
        const ado::Variant value = Value(column);
        return value.IsNull() ? std::string() : value.ToText();
    }
    // A first year: 0 stands for this year.
    std::int16_t Year(const std::string& column)
    {
        // Int16 turns Null into 0, so an emptied year box also gives this year. With nu_ in 2024 a
        // stored 0 or Null becomes 2024, and a stored 2019 stays 2019. The year comes from nu_,
        // not from the system clock.
        const std::int16_t year = Int16(column);
        return year == 0 ? std::int16_t(nu_.date().year()) : year;
    }
    std::string Date(const std::string& column)
    {
        // Only Null brings in the date of nu_; a text that is present is taken over without
        // checking that it is a date.
        const ado::Variant value = Value(column);
        return value.IsNull() ? RapportTijd::DatumTekst(nu_) : value.ToText();
    }
    std::string Time(const std::string& column)
    {
        // Works as Date does: a stored text is kept unchecked, and Null gives the time of nu_.
        const ado::Variant value = Value(column);
        return value.IsNull() ? RapportTijd::TijdTekst(nu_) : value.ToText();
    }

    // Static, so that LastYear can use the same check without a reader. The test is made on the
    // 64-bit value, before narrowing: a plain cast would silently turn 40000 into -25536.
    static std::int16_t Fit16(std::int64_t value)
    {
        if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
            ado::Raise(ado::err::kOverflow);
        return std::int16_t(value);
    }

private:
    ado::Variant Value(const std::string& column) { return rs_.Fields(column).Value(); }
    ado::Variant Number(const std::string& column)
    {
        // Gives the number reads their 0 for Null. Bool and Enum bypass this step on purpose of
        // their stricter reading, so moving it into Value would change what they accept.
        const ado::Variant value = Value(column);
        return value.IsNull() ? ado::Variant(0L) : value;
    }

    ado::Recordset& rs_;
    const QDateTime& nu_;
};

// A last year left at 0 follows from the first year and the number of years.
std::int16_t LastYear(std::int16_t last, std::int16_t first, std::int16_t count)
{
    // A last year that was filled in wins, whatever the first year and the number of years say.
    if (last != 0) return last;
    // First year 2024 with 5 years gives 2028, as the first year itself counts. A count of 0 gives
    // 2023, the year before the first.
    return RowReader::Fit16(std::int64_t(first) + count - 1);
}

void VulSelectie(cAfdrOptie& o, RowReader& r, const cAfdrDefNamen& n)
{
    o.bOmschrijving = r.Bool(n.FLD_OPTIE_B_OMSCHRIJVING);
    o.bNotitie = r.Bool(n.FLD_OPTIE_B_NOTITIE);
    o.bBesteksTekst = r.Bool(n.FLD_OPTIE_B_BESTEKSTEKST);
    o.bOverzichtDocumenten = r.Bool(n.FLD_OPTIE_B_OVERZICHTDOCUMENTEN);
    o.eSelectie = r.Enum(n.FLD_OPTIE_N_SELECTIE);
    o.dSelectieNiveaus = r.Double(n.FLD_OPTIE_D_SELECTIENIVEAUS);
    o.bUitvoeringsjaar = r.Bool(n.FLD_OPTIE_B_UITVOERINGSJAAR);
    o.nUitvoeringsjaarVanaf = r.Year(n.FLD_OPTIE_N_VANAF_UITVOERINGSJAAR);
    o.nUitvoeringsjaarTm = r.Int16(n.FLD_OPTIE_N_TM_UITVOERINGSJAAR);
    o.nUitvoeringsjaarAantal = r.Int16(n.FLD_OPTIE_N_AANTAL_UITVOERINGSJAAR);
    // Has to follow the three reads above, since it needs the first year after its 0 was replaced.
    // With nu_ in 2024, a first year of 0, a last year of 0 and 10 years, the result is 2033.
    o.nUitvoeringsjaarTm = LastYear(o.nUitvoeringsjaarTm, o.nUitvoeringsjaarVanaf, o.nUitvoeringsjaarAantal);
    o.dFilterNiveaus = r.Double(n.FLD_OPTIE_D_FILTERNIVEAUS);
    // This column name alone is converted with ToText before it is used; the other names are
    // passed as they are.
    o.sStructuurVanaf = r.Text(n.FLD_OPTIE_S_VANAF_STRUCTUUR.ToText());
    o.sStructuurTm = r.Text(n.FLD_OPTIE_S_TM_STRUCTUUR);
    o.sWerkzaamheidVanaf = r.Text(n.FLD_OPTIE_S_VANAF_WERKZAAMHEID);
    o.sWerkzaamheidTm = r.Text(n.FLD_OPTIE_S_TM_WERKZAAMHEID);
    o.sSorteercodeVanaf = r.Text(n.FLD_OPTIE_S_VANAF_SORTEERCODE);
    o.sSorteercodeTm = r.Text(n.FLD_OPTIE_S_TM_SORTEERCODE);
    o.sSorteercodePlus = r.Text(n.FLD_OPTIE_S_PLUS_SORTEERCODE);
    o.sMuvSorteercode = r.Text(n.FLD_OPTIE_S_MUV_SORTEERCODE);
}

void VulBedragen(cAfdrOptie& o, RowReader& r, const cAfdrDefNamen& n)
{
    o.nJaarAantal = r.Int16(n.FLD_OPTIE_N_AANTAL_JAAR);
    o.nJaarVanaf = r.Year(n.FLD_OPTIE_N_VANAF_JAAR);
    // The number of years and the first year must already be in the record, so this line stays
    // below the two reads that fill them.
    o.nJaarTm = LastYear(r.Int16(n.FLD_OPTIE_N_TM_JAAR), o.nJaarVanaf, o.nJaarAantal);
    o.eAfdrukken = r.Enum(n.FLD_OPTIE_N_AFDRUKKEN);
    o.eAfdrukkenBedragen = r.Enum(n.FLD_OPTIE_N_BEDRAGEN_AFDRUKKEN);
    o.nReserveringenVanaf = r.Year(n.FLD_OPTIE_N_VANAF_RESERVERING);
    o.nReserveringenUitlijnen = r.Int16(n.FLD_OPTIE_U_RESERVERING);
    o.bPrijsstijging = r.Bool(n.FLD_OPTIE_B_PRIJSSTIJGING);
    // The year and percentage are filled even when the switch above is off; code that uses them
    // has to look at the switch.
    o.nPrijsstijgingVanaf = r.Year(n.FLD_OPTIE_N_VANAF_PRIJSSTIJGING);
    o.fPrijsstijgingPerc = r.Single(n.FLD_OPTIE_F_PERC_PRIJSSTIJGING);
    o.nPrijsstijgingUitlijnen = r.Int16(n.FLD_OPTIE_U_PRIJSSTIJGING);
    o.bBTW = r.Bool(n.FLD_OPTIE_B_BTW);
    o.fBTWPerc = r.Single(n.FLD_OPTIE_F_PERC_BTW);
    o.nBTWUitlijnen = r.Int16(n.FLD_OPTIE_U_BTW);
}

// Takes the shared pointer beside the reader because the LiveField for the logo needs one, and the
// reader holds only a reference.
void VulRegels(cAfdrOptie& o, RowReader& r, const cAfdrDefNamen& n,
               const std::shared_ptr<ado::Recordset>& rs)
{
    o.bNieuwePagina = r.Bool(n.FLD_OPTIE_B_NIEUWE_PAGINA);
    o.bInspringen = r.Bool(n.FLD_OPTIE_B_INSPRINGEN);
    o.nInspringenPosities = r.Int16(n.FLD_OPTIE_N_POSITIES_INSPRINGEN);
    o.bRegelZonderkosten = r.Bool(n.FLD_OPTIE_B_REGEL_ZONDERKOSTEN);
    o.bLogo = r.Bool(n.FLD_OPTIE_B_LOGO);
    o.sLogoBestand = r.Text(n.FLD_OPTIE_S_LOGO);
    rs->Fields(n.FLD_OPTIE_O_LOGO);  // a missing column fails here, as every other read
    // Making the LiveField looks nothing up, hence the separate read before it. The logo is not
    // copied: it is fetched later from whatever row is then current, so moving or releasing the
    // recordset affects it.
    o.oLogo = LiveField(rs, n.FLD_OPTIE_O_LOGO);
    o.bAfbeelding = r.Bool(n.FLD_OPTIE_B_AFBEELDING);
    o.eIndienGeenKosten = r.Enum(n.FLD_OPTIE_N_INDIEN_GEEN_KOSTEN);
    o.eBedragenAfronden = r.Enum(n.FLD_OPTIE_N_BEDRAGEN_AFRONDEN);
    o.nBedragenAfrondenUitlijnen = r.Int16(n.FLD_OPTIE_U_BEDRAGEN_AFRONDEN);
}

void VulKop(cAfdrOptie& o, RowReader& r, const cAfdrDefNamen& n)
{
    o.bDatum = r.Bool(n.FLD_OPTIE_B_DATUM);
    o.sDatum = r.Date(n.FLD_OPTIE_S_DATUM);
    o.nDatumUitlijnen = r.Int16(n.FLD_OPTIE_U_DATUM);
    o.bTijd = r.Bool(n.FLD_OPTIE_B_TIJD);
    o.sTijd = r.Time(n.FLD_OPTIE_S_TIJD);
    o.nTijdUitlijnen = r.Int16(n.FLD_OPTIE_U_TIJD);
    o.bProjectNummer = r.Bool(n.FLD_OPTIE_B_PROJECTNR);
    o.sProjectNummer = r.Text(n.FLD_OPTIE_S_PROJECTNR);
    o.nProjectnummerUitlijnen = r.Int16(n.FLD_OPTIE_U_PROJECTNR);
    o.bProjectNaam = r.Bool(n.FLD_OPTIE_B_PROJECTNAAM);
    o.sProjectNaam = r.Text(n.FLD_OPTIE_S_PROJECTNAAM);
    o.nProjectnaamUitlijnen = r.Int16(n.FLD_OPTIE_U_PROJECTNAAM);
    o.bValuta = r.Bool(n.FLD_OPTIE_B_VALUTA);
    o.sValuta = r.Text(n.FLD_OPTIE_S_VALUTA);
    o.nValutaUitlijnen = r.Int16(n.FLD_OPTIE_U_VALUTA);
    o.bPaginaNummering = r.Bool(n.FLD_OPTIE_B_PAGINANUMMERING);
    o.nPaginaNummeringUitlijnen = r.Int16(n.FLD_OPTIE_U_PAGINANUMMERING);
    o.eNummeringswijze = r.Enum(n.FLD_OPTIE_N_NUMMERINGSWIJZE);
    o.nEerstePagina = r.Int16(n.FLD_OPTIE_N_EERSTE_PAGINA);
    o.bWatermerk = r.Bool(n.FLD_OPTIE_B_WATERMERK);
    o.sWatermerkTekst = r.Text(n.FLD_OPTIE_S_TEKST_WATERMERK);
}

void VulStaart(cAfdrOptie& o, RowReader& r, const cAfdrDefNamen& n)
{
    o.bOpslag = r.Single(n.FLD_OPTIE_B_OPSLAG);
    o.fOpslagPerc = r.Single(n.FLD_OPTIE_F_PERC_OPSLAG);
    o.nOpslagUitlijnen = r.Int16(n.FLD_OPTIE_U_OPSLAG);
    o.dOpmaakNiveaus = r.Double(n.FLD_OPTIE_D_OPMAAKNIVEAUS);
    o.bTotalen = r.Bool(n.FLD_OPTIE_B_TOTALEN);
    o.bInStaartOpslag = r.Bool(n.FLD_OPTIE_B_INSTAART_OPSLAG);
    o.bInStaartPrijsstijging = r.Bool(n.FLD_OPTIE_B_INSTAART_PRIJSSTIJGING);
    o.bInStaartBTW = r.Bool(n.FLD_OPTIE_B_INSTAART_BTW);
    o.nSorteerIndex = r.Int16(n.FLD_OPTIE_N_SORTEERINDEX);
    o.nSorteerFilterIndex1 = r.Int16(n.FLD_OPTIE_N_SORTEER_FILTERINDEX1);
    o.nSorteerFilterIndex2 = r.Int16(n.FLD_OPTIE_N_SORTEER_FILTERINDEX2);
    o.nSorteerBeeld = r.Int16(n.FLD_OPTIE_N_SORTEER_BEELD);
}

}  // namespace

void Vul(cAfdrOptie& opties, const std::shared_ptr<ado::Recordset>& rs, const cAfdrDefNamen& namen,
         const QDateTime& nu)
{
    // Tested before the dereference below. LiveField raises the same error code when its recordset
    // is gone.
    if (!rs) ado::Raise(ado::err::kObjectClosed);
    RowReader reader(*rs, nu);
    // No fill function reads a field that another one filled. The order only decides which groups
    // already hold new values when a later one raises.
    VulSelectie(opties, reader, namen);
    VulBedragen(opties, reader, namen);
    VulRegels(opties, reader, namen, rs);
    VulKop(opties, reader, namen);
    VulStaart(opties, reader, namen);
}

}  // namespace AfdrOpties
