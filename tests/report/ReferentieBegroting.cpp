/*
 * Works out a plan's expected report amounts straight from its database tables, in two phases.
 * Building a Plan reads the linked elements into one vector of nodes that refer to each other by
 * index, applies the code filter, gives each action its year amounts and then adds these up into
 * the objects. That order matters: the filter lowers action costs before they are multiplied, and
 * the sums read finished actions. Rapport then only reads the tree, walking down from the tops to
 * pick, sort and merge rows by code.
 */
#include "report/ReferentieBegroting.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace referentie {

namespace {

// Years past the report's last one that a cycle is followed to.
constexpr int kVerder = 1100;

struct Cyclus {
    long n = 1, type = 0, start = 0, eind = 0;
    // Pieces parted by ";": years to skip, moves as "2037-2035", extra years, and quantities as
    // "2032:3".
    std::string overslaan, opschuiven, extra, aantallen;
};

struct Knoop {
    long id = 0;
    int soort = 0;
    std::string code;
    int niveau = 0;
    double kosten = 0;
    std::optional<Cyclus> cyclus;
    // Places in Plan's knopen_, so no node may be inserted or removed once these are filled.
    std::vector<std::size_t> kinderen;
    bool uit = false;  // left out by a filter
    Jaren waarden;     // what its row prints, before merging
};

std::string Tekst(const ado::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : v.ToText(); }
long Getal(const ado::Variant& v, long leeg) { return v.IsNull() || v.IsEmpty() ? leeg : long(v.ToLong()); }
double Bedrag(const ado::Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0 : v.ToDouble(); }

std::vector<std::string> Stukken(const std::string& memo)
{
    std::vector<std::string> stukken;
    std::stringstream in(memo);
    for (std::string stuk; std::getline(in, stuk, ';');)
        if (!stuk.empty()) stukken.push_back(stuk);
    return stukken;
}

// Gives 0, not an error, for text that does not start with a number.
int Jaar(const std::string& tekst) { return std::atoi(tekst.c_str()); }

// The quantity of each year in which work falls due, up to `tot`.
std::map<int, double> Voorkomens(const Cyclus& c, int planStart, int tot)
{
    // Type 1 falls due every year with n as its quantity, other types once every n years: n = 12
    // gives either 12 in each year or 1 in every twelfth.
    const int stap = c.type == 1 ? 1 : int(c.n);
    const double aantal = c.type == 1 ? double(c.n) : 1.0;
    const int eerste = c.start == 0 ? planStart : int(c.start);
    const int laatste = c.eind == 0 || c.eind < eerste ? tot : std::min<int>(int(c.eind), tot);
    std::set<int> overslaan, extra;
    for (const std::string& s : Stukken(c.overslaan)) overslaan.insert(Jaar(s));
    for (const std::string& s : Stukken(c.extra)) extra.insert(Jaar(s));
    std::vector<std::pair<int, int>> verschuivingen;
    for (const std::string& s : Stukken(c.opschuiven))
        if (s.size() == 9 && s[4] == '-') verschuivingen.emplace_back(Jaar(s.substr(0, 4)), Jaar(s.substr(5)));

    std::map<int, double> voorkomens;
    int due = eerste;
    for (int jaar = eerste; jaar <= laatste; ++jaar) {
        const bool weg = overslaan.count(jaar) > 0;
        if (jaar == due) {
            // Moves are tried in memo order against the running due year, so they chain:
            // "2042-2040;2040-2033;" takes 2042 to 2033. The next occurrence counts from the moved
            // year, here 2048 with a step of 15.
            for (const auto& [van, naar] : verschuivingen)
                if (van == due) due = naar;
            // The skip is looked up by the year before the move, and a skipped occurrence still
            // sets the cycle's next step.
            if (!weg) voorkomens[due] = aantal;
            due += stap;
        } else if (extra.count(jaar) && !weg) {
            // An extra year counts only between the cycle's first and last year, and a skip of the
            // same year wins over it.
            voorkomens[jaar] = aantal;
        }
    }
    // Runs after the moves, so a quantity belongs to the year the work was moved to; a year
    // without an occurrence is passed over.
    for (const std::string& s : Stukken(c.aantallen)) {
        const auto at = voorkomens.find(Jaar(s.substr(0, 4)));
        if (at == voorkomens.end() || s.size() < 6) continue;
        bool ok = false;
        const double q = QString::fromStdString(s.substr(5)).toDouble(&ok);
        at->second = ok ? q : 1.0;
    }
    // A quantity of 0 removes the occurrence itself, so it cannot satisfy the execution-year
    // filter either.
    for (auto at = voorkomens.begin(); at != voorkomens.end();)
        at = at->second == 0 ? voorkomens.erase(at) : std::next(at);
    return voorkomens;
}

bool BinnenFilter(const Opties& o, int jaar)
{
    return !o.uitvoering || (jaar >= o.uitvoeringVan && jaar <= o.uitvoeringTm);
}

// A year's reserve: its share of the next occurrence with an amount.
double Reserve(const std::map<int, double>& bedragen, int jaar, int vanaf)
{
    if (jaar < vanaf) return 0;
    // The year itself is included: a year with work still sets aside the last share for it.
    const auto volgende = bedragen.lower_bound(jaar);
    if (volgende == bedragen.end()) return 0;
    int begin = vanaf;
    // With 1500 in 2030, 3000 in 2040 and reserves from 2027, 2028 gets 1500 / 4 = 375 and 2035
    // gets 3000 / 10 = 300. The begin never lies after `jaar`, so the divisor is at least 1.
    if (volgende != bedragen.begin()) begin = std::max(begin, std::prev(volgende)->first + 1);
    return volgende->second / double(volgende->first - begin + 1);
}

void Actie(Knoop& k, const Opties& o, int planStart)
{
    // The search runs far past the report because a reserve in its last year depends on the next
    // occurrence, wherever that lies.
    const int tot = std::max(o.tm, o.uitvoering ? o.uitvoeringTm : o.tm) + kVerder;
    const std::map<int, double> voorkomens = k.cyclus ? Voorkomens(*k.cyclus, planStart, tot) : std::map<int, double>{};
    // The test looks at occurrences, not at cost, so an action that costs nothing can stay; one
    // without a cycle is left out.
    if (o.uitvoering)
        k.uit = k.uit || std::none_of(voorkomens.begin(), voorkomens.end(), [&](const auto& v) {
                    return v.first >= o.uitvoeringVan && v.first <= o.uitvoeringTm;
                });
    // Work after the filter's last year is dropped, so no year saves for it. Work before its first
    // year stays, as it marks where the next share begins.
    std::map<int, double> bedragen;
    for (const auto& [jaar, aantal] : voorkomens)
        if (k.kosten * aantal != 0 && (!o.uitvoering || jaar <= o.uitvoeringTm)) bedragen[jaar] = k.kosten * aantal;
    for (int jaar = o.van; jaar <= o.tm; ++jaar) {
        if (!BinnenFilter(o, jaar)) continue;
        const double v = o.reserves ? Reserve(bedragen, jaar, o.reservesVanaf)
                                    : (voorkomens.count(jaar) ? k.kosten * voorkomens.at(jaar) : 0.0);
        if (v != 0) k.waarden[jaar] = v;
    }
}

class Plan {
public:
    Plan(const std::string& pad, const Opties& o, int planStart) : o_(o)
    {
        ado::Connection cn;
        cn.Open(pad);
        Lees(cn);
        CodeFilter();
        for (Knoop& k : knopen_)
            if (k.soort == 2) Actie(k, o_, planStart);
        // Once only: Optellen adds to what the objects already hold, so a second pass would count
        // amounts twice.
        for (std::size_t top : toppen_) Optellen(top);
    }

    Uitkomst Rapport()
    {
        Uitkomst u;
        // Stays -2 when none of levels 0 to 7 is printed; no row has that level, so the totals
        // remain empty.
        int hoogste = -2;
        for (int n = 0; n <= 7 && hoogste == -2; ++n)
            if (Gedrukt(n)) hoogste = n;
        Rijen(toppen_, "", u);
        for (const Rij& r : u.rijen)
            if (r.niveau == hoogste)
                for (const auto& [jaar, v] : r.jaren) u.totalen[jaar] += v;
        return u;
    }

private:
    void Lees(ado::Connection& cn)
    {
        ado::Recordset rs;
        rs.Open("SELECT k.ID_Parent, k.ID_Child, k.nChildType, k.nNiveau, e.sCode, e.dKosten, c.nCyclus, c.nType, "
                "c.nStartjaar, c.nEindjaar, c.mOverslaan, c.mOpschuiven, c.mJaren, c.mAantallen, c.ID_Cyclus "
                "FROM Koppel k JOIN Element e ON e.ID_Element = k.ID_Child "
                "LEFT JOIN Cyclus c ON c.ID_Element = e.ID_Element WHERE k.nChildType IN (1, 2, 3, 4)",
                cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        // Runs parallel to knopen_. Parents are looked up after the last row, since the query sets
        // no order and a child may come before its parent.
        std::vector<long> ouders;
        std::map<long, std::size_t> plek;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Knoop k;
            k.id = Getal(rs.Fields("ID_Child").Value(), 0);
            k.soort = int(Getal(rs.Fields("nChildType").Value(), 0));
            k.code = QString::fromStdString(Tekst(rs.Fields("sCode").Value())).trimmed().toStdString();
            k.niveau = int(Getal(rs.Fields("nNiveau").Value(), 0));
            k.kosten = Bedrag(rs.Fields("dKosten").Value());
            if (k.soort == 2 && !rs.Fields("ID_Cyclus").Value().IsNull())
                k.cyclus = Cyclus{Getal(rs.Fields("nCyclus").Value(), 1),       Getal(rs.Fields("nType").Value(), 0),
                                  Getal(rs.Fields("nStartjaar").Value(), 0),    Getal(rs.Fields("nEindjaar").Value(), 0),
                                  Tekst(rs.Fields("mOverslaan").Value()),       Tekst(rs.Fields("mOpschuiven").Value()),
                                  Tekst(rs.Fields("mJaren").Value()),           Tekst(rs.Fields("mAantallen").Value())};
            plek[k.id] = knopen_.size();
            ouders.push_back(Getal(rs.Fields("ID_Parent").Value(), 0));
            knopen_.push_back(std::move(k));
        }
        for (std::size_t i = 0; i < knopen_.size(); ++i) {
            const auto ouder = plek.find(ouders[i]);
            // An element whose parent is not among the rows read starts a tree of its own.
            if (ouder == plek.end()) toppen_.push_back(i);
            else knopen_[ouder->second].kinderen.push_back(i);
        }
    }

    bool Weggefilterd(const Knoop& k) const
    {
        return o_.codeFilterNiveau >= 0 && k.niveau == o_.codeFilterNiveau &&
               o_.codeFilterMuv.find(k.code + ";") != std::string::npos;
    }

    // What the level's code filter leaves out: its elements, and the cost of
    // a budget line in the action above it.
    void CodeFilter()
    {
        for (Knoop& ouder : knopen_)
            for (std::size_t kind : ouder.kinderen) {
                Knoop& k = knopen_[kind];
                if (!Weggefilterd(k)) continue;
                k.uit = true;
                // An action of 11232 that loses a line of 1800 costs 9432 for each occurrence.
                if (k.soort == 3 && ouder.soort == 2) ouder.kosten -= k.kosten;
            }
    }

    // An object's years: the sum of the kept actions below it.
    const Jaren& Optellen(std::size_t i)
    {
        Knoop& k = knopen_[i];
        for (std::size_t kind : k.kinderen) {
            const Jaren& onder = Optellen(kind);
            // Only objects gather amounts; an action keeps what Actie gave it.
            if (k.soort == 1 && !knopen_[kind].uit)
                for (const auto& [jaar, v] : onder) k.waarden[jaar] += v;
        }
        static const Jaren geen;
        return k.soort == 1 || k.soort == 2 ? k.waarden : geen;
    }

    // The upper bound keeps the shift within 31 bits. The default 1020 sets bits 2 to 9, so levels
    // 0 to 7.
    bool Gedrukt(int niveau) const { return niveau >= 0 && niveau <= 29 && (o_.niveaus >> (niveau + 2)) & 1u; }

    // The rows under these parents: a left-out level hands its children up.
    void Kandidaten(std::size_t i, std::vector<std::size_t>& uit) const
    {
        const Knoop& k = knopen_[i];
        // Tested before the level, so that a left-out node does not hand up its children.
        if (k.uit) return;
        if (Gedrukt(k.niveau)) {
            uit.push_back(i);
            return;
        }
        for (std::size_t kind : k.kinderen) Kandidaten(kind, uit);
    }

    void Rijen(const std::vector<std::size_t>& ouders, const std::string& pad, Uitkomst& u) const
    {
        std::vector<std::size_t> rijen;
        for (std::size_t ouder : ouders) Kandidaten(ouder, rijen);
        // Sorting on the whole code puts codes with the same first 12 characters side by side,
        // which the grouping below relies on.
        std::stable_sort(rijen.begin(), rijen.end(),
                         [&](std::size_t a, std::size_t b) { return knopen_[a].code < knopen_[b].code; });
        for (std::size_t i = 0; i < rijen.size();) {
            const std::string code = knopen_[rijen[i]].code;
            std::vector<std::size_t> samen;
            // The children of all merged rows are pooled, so that they can merge with each other
            // in turn.
            std::vector<std::size_t> onder;
            for (; i < rijen.size() && knopen_[rijen[i]].code.substr(0, 12) == code.substr(0, 12); ++i) {
                samen.push_back(rijen[i]);
                onder.insert(onder.end(), knopen_[rijen[i]].kinderen.begin(), knopen_[rijen[i]].kinderen.end());
            }
            const Knoop& eerste = knopen_[samen.front()];
            const std::string eigen = pad.empty() ? code : pad + "/" + code;
            // Other kinds get no row, but their code still joins the path and their children are
            // visited.
            if (eerste.soort == 1 || eerste.soort == 2) {
                Rij rij{eigen, eerste.soort, eerste.niveau, {}};
                for (std::size_t s : samen)
                    for (const auto& [jaar, v] : knopen_[s].waarden) rij.jaren[jaar] += v;
                u.rijen.push_back(std::move(rij));
            }
            Rijen(onder, eigen, u);
        }
    }

    Opties o_;
    std::vector<Knoop> knopen_;
    std::vector<std::size_t> toppen_;
};

}  // namespace

Uitkomst Bereken(const std::string& plan, const Opties& opties, int planStart)
{
    return Plan(plan, opties, planStart).Rapport();
}

}  // namespace referentie
