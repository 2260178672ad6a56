/*
 * Brings an older library up to the current schema inside one transaction. Run reads the stored
 * version, executes the steps that version still needs and then probes the schema itself; those
 * probes, not the outcome of single steps, decide whether the new version is written and committed
 * or the work rolled back. The latest failed statement's reason travels along in lastFailure for
 * the caller's message.
 */
#include "library/LibraryUpgrade.h"

#include "frame/ProgramNames.h"
#include "frame/clsDataBase.h"
#include "model/SchemaVersion.h"

#include <vector>

namespace LibraryUpgrade {

namespace {

// A table or column of the current schema, and the statement that finds it.
struct Required {
    const char* name;
    const char* probe;
};

// WHERE 1 = 0 fetches no rows, yet the engine must still resolve the table and column names, so a
// probe fails when one is absent.
const std::vector<Required> kRequired = {
    {"tabel Gebrek", "SELECT * FROM Gebrek WHERE 1 = 0"},
    {"kolom Sorteercode.mOpmaak", "SELECT mOpmaak FROM Sorteercode WHERE 1 = 0"},
    {"kolom Gebrek.bBerekend", "SELECT bBerekend FROM Gebrek WHERE 1 = 0"},
};

// Runs one step; the engine's reason is kept when it fails, since a later
// check may need to tell why the step's table or column is missing.
bool Step(clsDataBase& dataBase, const std::string& sql, std::string& lastFailure,
          const std::vector<ado::Variant>& parameters = {})
{
    if (dataBase.Execute(sql, parameters) >= 0) return true;
    const auto* connection = dataBase.Connection();
    if (connection && !connection->Errors().empty()) lastFailure = connection->Errors().back().description;
    return false;
}

void RunSteps(clsDataBase& dataBase, int version, std::string& lastFailure)
{
    // Version 1 takes every step, version 3 skips only this one. The table is created without
    // bBerekend, so the step that adds it has to come later.
    if (version < 2)
        Step(dataBase,
             "CREATE TABLE Gebrek (ID_Gebrek LONG NOT NULL, ID_Element LONG, nPositie LONG, nBelang LONG, "
             "nOmvang LONG, nIntensiteit LONG, nZwaarte LONG, nConditie LONG, bVerholpen BIT, "
             "CONSTRAINT Gebrek PRIMARY KEY (ID_Gebrek), "
             "CONSTRAINT ElementGebrek FOREIGN KEY (ID_Element) REFERENCES Element (ID_Element))",
             lastFailure);
    if (version < 4) {
        Step(dataBase, "ALTER TABLE Sorteercode ADD COLUMN mOpmaak MEMO", lastFailure);
        // Fills only empty appearances, so a library that already had the column keeps what its
        // sort codes hold.
        Step(dataBase,
             "UPDATE Sorteercode SET mOpmaak = '" + kDefaultSortCodeAppearance +
                 "' WHERE (mOpmaak = '') OR (mOpmaak IS NULL)",
             lastFailure);
    }
    if (version < 5) Step(dataBase, "ALTER TABLE Gebrek ADD COLUMN bBerekend BIT", lastFailure);
}

// The parts of the current schema the library lacks, joined by ", ".
std::string Missing(clsDataBase& dataBase)
{
    std::string missing;
    for (const Required& required : kRequired) {
        if (dataBase.Execute(required.probe) >= 0) continue;
        // Without the table Gebrek both its probes fail, giving "tabel Gebrek, kolom
        // Gebrek.bBerekend".
        missing += (missing.empty() ? "" : ", ") + std::string(required.name);
    }
    return missing;
}

bool WriteVersion(clsDataBase& dataBase, int version, std::string& lastFailure)
{
    // Deleting first leaves a single row, whether there was none, one or several; the insert runs
    // only after a successful delete.
    return Step(dataBase, "DELETE FROM INI WHERE (User = ?) AND (Section = ?) AND (Entry = ?)", lastFailure,
                {kSettingsUser, "Database", "Versie"}) &&
           Step(dataBase, "INSERT INTO INI (User, Section, Entry, Data) VALUES (?, ?, ?, ?)", lastFailure,
                {kSettingsUser, "Database", "Versie", std::to_string(version)});
}

std::string VersionText(clsDataBase& dataBase)
{
    return dataBase
        .TableValue("SELECT Data FROM INI WHERE (User = ?) AND (Section = ?) AND (Entry = ?)", "Data",
                    std::string("1"), {kSettingsUser, "Database", "Versie"})
        .ToText();
}

}  // namespace

// A text without a number gives 0, which lies below every step's bound and would run them all;
// clsBasis::Connect tests VersionDamaged before it upgrades.
int Version(clsDataBase& dataBase) { return model::SchemaVersion(VersionText(dataBase)).value_or(0); }

bool VersionDamaged(clsDataBase& dataBase) { return model::SchemaVersionDamaged(VersionText(dataBase)); }

bool Run(clsDataBase& dataBase, std::string& failure)
{
    failure.clear();
    const int version = Version(dataBase);
    if (version >= kCurrentVersion) return true;
    // One transaction: a library the upgrade cannot complete is refused as
    // it was, not half upgraded.
    const bool inTransaction = dataBase.Execute("BEGIN") >= 0;
    std::string lastFailure;
    RunSteps(dataBase, version, lastFailure);
    const std::string missing = Missing(dataBase);
    if (!missing.empty()) {
        failure = "Ontbreekt na het bijwerken: " + missing + (lastFailure.empty() ? "" : "\r" + lastFailure);
    } else {
        // Drops reasons left by harmless step failures, such as a column that already existed, so
        // the message tells only about the version write.
        lastFailure.clear();
        if (!WriteVersion(dataBase, kCurrentVersion, lastFailure))
            failure = "Het versienummer kan niet worden vastgelegd.\r" + lastFailure;
    }
    // A failed COMMIT makes the result false even though steps and probes succeeded.
    if (inTransaction) {
        if (!failure.empty()) dataBase.Execute("ROLLBACK");
        else if (dataBase.Execute("COMMIT") < 0) failure = "Het bijwerken kan niet worden vastgelegd.";
    }
    return failure.empty();
}

}  // namespace LibraryUpgrade
