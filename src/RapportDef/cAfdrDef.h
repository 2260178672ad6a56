#pragma once
// The store of report definitions. It owns the connection to the
// report-definition file and five recordsets that it reads once and keeps
// disconnected: every change, by its own seeding of missing rows or by the
// report windows, stays in memory until SaveDefinitie writes it all back;
// closing without saving discards it. It turns the current definition's
// options row into the options record and its style rows into the styles,
// and hands out new row numbers. The recordsets are lent: borrowers never
// close them.

#include "RapportDef/RapportDefEnums.h"
#include "RapportDef/StijlCollectie.h"
#include "RapportDef/cAfdrDefNamen.h"
#include "RapportDef/cAfdrOptie.h"
#include "RapportDef/cAfdrProjectInfo.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <string>

class cAfdrDef : public cAfdrDefNamen {
public:
    using RecordsetPtr = std::shared_ptr<ado::Recordset>;

    cAfdrDef();
    ~cAfdrDef();
    cAfdrDef(const cAfdrDef&) = delete;
    cAfdrDef& operator=(const cAfdrDef&) = delete;

    // Held for the report run and its windows; the store does nothing with them.
    std::string PickListSorteringen;
    std::string Device;
    enumAfdrukPlan eActie = AfdrukPlan_Definitie;
    // Usable page width in twips, the base of new column widths of a
    // definition whose own paper is unknown (see fnPaginaBreedte).
    long PageWidth = 0;

    // The password the file is opened with; the program sets it from its
    // settings (Registry::ReportDefinitionPassword).
    std::string DatabasePassword;
    // Where the store reads today's date and the time for new options.
    std::function<QDateTime()> Klok = [] { return QDateTime::currentDateTime(); };

    std::shared_ptr<cAfdrOptie> Opties();  // made on first use, refilled by InitOpties
    void SetOpties(std::shared_ptr<cAfdrOptie> opties);
    cAfdrProjectInfo& ProjectInfo();
    const StijlCollectie& Stijl() const { return stijl_; }
    void SetStijl(StijlCollectie stijl) { stijl_ = std::move(stijl); }

    // RsDef is empty until OpenDefinitie; the others are closed recordsets
    // until their reading operation opens them.
    RecordsetPtr RsDef() const { return rsDef_; }
    void SetRsDef(RecordsetPtr rs) { rsDef_ = std::move(rs); }
    RecordsetPtr RsDefKolommen();
    void SetRsDefKolommen(RecordsetPtr rs) { rsKolommen_ = std::move(rs); }
    RecordsetPtr RsDefOpties() const { return rsOpties_; }
    void SetRsDefOpties(RecordsetPtr rs) { rsOpties_ = std::move(rs); }
    RecordsetPtr RsDefOpmaak();
    void SetRsDefOpmaak(RecordsetPtr rs) { rsOpmaak_ = std::move(rs); }
    RecordsetPtr RsDefOptiesFilter();
    void SetRsDefOptiesFilter(RecordsetPtr rs) { rsFilter_ = std::move(rs); }
    // Data-bound controls get the options recordset whatever member they ask for.
    RecordsetPtr DataMember(const std::string& member) const;

    // Opens the file, first making it from the template or upgrading it when it
    // existed; false when the template is missing or the copy did not appear.
    bool OpenDefinitie(const std::string& fileName, const std::string& templatePath);
    bool ImportDefinitie(const std::string& fileName);  // not supported: false
    bool ExportDefinitie(const std::string& fileName);  // not supported: false

    // Reading a definition: positions RsDef, or filters a recordset on the
    // definition and makes the rows it lacks, in memory. The results are
    // always false, as they have always been.
    bool LeesDef(int n);
    bool LeesDefKolommen(int n);
    bool LeesDefOptiesFilter(int n, int levels);
    bool LeesDefOpmaak(int n);
    bool LeesDefOpties(int n, bool overrule);
    void SaveDefinitie(int n);

    // The highest number of the whole table, unsaved rows included, + 1.
    long NewDefID();
    long NewKolID();
    long NewOptID();
    long NewOpmaakID();
    long NewFilterID();

    void Update();  // commits the current options row into the recordset
    void InitOpties();
    void InitStijlen(int n);
    void SluitDefinitie();  // safe in every state; unsaved changes are lost

    std::string fnsTijdNow() const;
    std::string fnsDatumNow() const;

    // A recordset on the file; on failure a message to the user and nothing.
    RecordsetPtr GetRecordset(const std::string& source, ado::CursorTypeEnum cursor = ado::adOpenDynamic,
                              ado::LockTypeEnum lock = ado::adLockOptimistic);
    // Writes a recordset's pending changes; erRetry when the file refused them
    // (the texts are then in LastUpdateError).
    eUpdateStatusEnum UpdateRecordset(ado::Recordset& rs);
    const std::string& LastUpdateError() const { return lastUpdateError_; }
    RecordsetPtr rsKolommen();  // the seed columns, for their standard names

private:
    RecordsetPtr OpenDisconnected(const std::string& source);
    RecordsetPtr OpenSeed(const std::string& source, ado::CursorTypeEnum cursor);
    void RequireConnection() const;
    long NewIdIn(const RecordsetPtr& rs, const std::string& key);
    void SeedKolommen(int n);
    void SeedOpties(int n);
    void SchrijfProjectInfo();
    void SeedOpmaak(int n, ado::Recordset& seed);
    void SeedOpmaakReeks(int n, const std::string& firstCode, int from, int to, int opmOffset,
                         ado::Recordset& seed);
    void AddOpmaakRow(int n, long opmId, const std::string& code);
    void AddFilterRow(int n, int index);
    void SaveRecordset(const RecordsetPtr& rs);
    static long fnDefaultBreedte(long kolId, long pageWidth);
    long fnPaginaBreedte(int n) const;

    std::shared_ptr<ado::Connection> connection_;
    RecordsetPtr rsDef_;
    RecordsetPtr rsKolommen_;
    RecordsetPtr rsOpties_;
    RecordsetPtr rsOpmaak_;
    RecordsetPtr rsFilter_;
    RecordsetPtr seedKolommen_;
    RecordsetPtr optiesTemplate_;
    std::shared_ptr<cAfdrOptie> opties_;
    std::unique_ptr<cAfdrProjectInfo> projectInfo_;
    StijlCollectie stijl_;
    std::string lastUpdateError_;
};
