#pragma once
// A report data source that works on a plan file by itself, over a
// connection of its own, instead of through the open plan document: it
// loads the level table, the links, objects, actions, budget lines and
// cycles into disconnected recordsets, and works out for every action in
// which years of the report's execution-year range it is carried out.
//
// The year matrix is indexed by the year's offset from the cycle's start
// year (0 to 100) and the action's ID (0 to 10000); 1 means carried out.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cAfdrDef;

class clsRapportAfdrData {
public:
    using RecordsetPtr = std::shared_ptr<ado::Recordset>;

    static constexpr int kMaxOffset = 100;
    static constexpr int kMaxElement = 10000;

    // Names of the plan tables and columns the class reads.
    const std::string TBL_ELEMENT = "ELEMENT";
    const std::string FLD_ELEMENT_ID_ELEMENT = "ID_ELEMENT";
    const std::string FLD_ELEMENT_TYPE = "nType";
    const std::string FLD_ELEMENT_CODE = "sCode";
    const std::string FLD_ELEMENT_OMSCHRIJVING = "mOmschrijving";
    const std::string FLD_ELEMENT_EENHEID = "sEenheid";
    const std::string FLD_ELEMENT_PRIJS = "dPrijs";
    const std::string FLD_ELEMENT_AANTAL = "dAantal";
    const std::string FLD_ELEMENT_KOSTEN = "dKosten";
    const std::string FLD_ELEMENT_KOSTENSOORT = "nKostenSoort";
    const std::string FLD_ELEMENT_PEILDATUM = "nPeilDatum";
    const std::string FLD_ELEMENT_MEMO = "mMemo";
    const std::string TBL_KOPPEL = "KOPPEL";
    const std::string FLD_KOPPEL_ID_PARENT = "ID_Parent";
    const std::string FLD_KOPPEL_ID_CHILD = "ID_Child";
    const std::string FLD_KOPPEL_NIVEAU = "nNiveau";
    const std::string TBL_NIVEAU = "NIVEAU";
    const std::string FLD_NIVEAU_ID_NIVEAU = "ID_NIVEAU";
    const std::string FLD_NIVEAU_NIVEAU = "nNiveau";
    const std::string FLD_NIVEAU_TYPE = "nType";
    const std::string FLD_NIVEAU_OMSCHRIJVING = "sOmschrijving";
    const std::string FLD_NIVEAU_OPMAAK = "mOpmaak";
    const std::string TBL_CYCLUS = "CYCLUS";
    const std::string FLD_CYCLUS_ID = "ID_Cyclus";
    const std::string FLD_CYCLUS_ID_ELEMENT = "ID_Element";
    const std::string FLD_CYCLUS_START_JAAR = "nStartjaar";
    const std::string FLD_CYCLUS_EIND_JAAR = "nEindjaar";
    const std::string FLD_CYCLUS_CYCLUS = "nCyclus";
    const std::string FLD_CYCLUS_OVERSLAAN = "mOverslaan";
    const std::string FLD_CYCLUS_OPSCHUIVEN = "mOpschuiven";

    clsRapportAfdrData();

    // Opens the plan file at exactly this path and reads its level table.
    // Errors of the data layer reach the caller.
    void Init(const std::string& sFileName);
    // Loads the element recordsets and fills the year matrix from the
    // definition's current options row (execution years from and to).
    void ReInit(cAfdrDef& definitie);

    // Error 9 outside the matrix.
    std::int16_t Jaar(std::int16_t nOffsetJaar, std::int16_t nElementRecNr) const;
    std::string FileName() const { return fileName_; }
    // The description of the level with this number; empty when there is none.
    std::string NiveauNaam(std::int16_t niveau);
    // The highest level number of the plan; 0 without levels.
    std::int16_t maxNiveau();
    void Calculeer() {}

    RecordsetPtr rsNiveau() const { return rsNiveau_; }
    RecordsetPtr rsKoppel() const { return rsKoppel_; }
    RecordsetPtr RsObject() const { return rsObject_; }
    RecordsetPtr rsWerkzaamheid() const { return rsWerkzaamheid_; }
    RecordsetPtr RsBegroting() const { return rsBegroting_; }
    RecordsetPtr RsCyclus() const { return rsCyclus_; }
    RecordsetPtr RsDefOpties() const { return rsDefOpties_; }

private:
    RecordsetPtr Open(const std::string& sql, const std::vector<ado::Variant>& parameters = {});
    RecordsetPtr Elementen(int soort, bool opCode = false);
    void VulJaren(long id, long eerste, long span);
    void ZetJaar(long offset, long id, std::int16_t waarde);

    std::string fileName_;
    std::unique_ptr<ado::Connection> connection_;
    RecordsetPtr rsNiveau_;
    RecordsetPtr rsKoppel_;
    RecordsetPtr rsObject_;
    RecordsetPtr rsWerkzaamheid_;
    RecordsetPtr rsBegroting_;
    RecordsetPtr rsCyclus_;
    cAfdrDef* definitie_ = nullptr;
    RecordsetPtr rsDefOpties_;
    std::vector<std::int16_t> jaren_;
};
