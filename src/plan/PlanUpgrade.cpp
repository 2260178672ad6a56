/*
 * Brings the schema of an open plan up to the current version in place, driven by one table of
 * schema objects. ConvertBegroting reads the version text, has RunSteps make what is missing and
 * fill rows, lets Complete probe the result afresh, and only then stores a higher version. A
 * refused step does not stop the run: Run turns it into false, and the fresh probe decides how far
 * the plan got. Missing probes the same table to name what a plan lacks.
 */
#include "plan/PlanUpgrade.h"

#include "frame/ProgramNames.h"
#include "model/SchemaVersion.h"
#include "plan/PlanFile.h"
#include "platform/ado/Connection.h"
#include "QebFunc/ADO.h"

#include <algorithm>
#include <vector>

namespace PlanUpgrade {

namespace {

// A table or column of the current schema: the version that brought it, the
// statement that finds it and the statement that makes it.
struct SchemaObject {
    int version;
    const char* name;
    const char* probe;
    const char* create;
};

// RunSteps goes through this list from top to bottom, so an object stands after those it builds
// on: SorteerInstelling refers to SorteerBeeld, and the columns of versions 5 and 6 go into tables
// made above them. The probes end in WHERE 1 = 0, so they fetch no rows and only test that the
// names exist.
const std::vector<SchemaObject> kObjects = {
    {2, "tabel Gebrek", "SELECT * FROM Gebrek WHERE 1 = 0",
     "CREATE TABLE Gebrek (ID_Gebrek LONG NOT NULL, ID_Element LONG, nPositie LONG, nBelang LONG, "
     "nOmvang LONG, nIntensiteit LONG, nZwaarte LONG, nConditie LONG, bVerholpen BIT, "
     "CONSTRAINT Gebrek PRIMARY KEY (ID_Gebrek), "
     "CONSTRAINT ElementGebrek FOREIGN KEY (ID_Element) REFERENCES Element (ID_Element))"},
    {3, "tabel SorteerBeeld", "SELECT * FROM SorteerBeeld WHERE 1 = 0",
     "CREATE TABLE SorteerBeeld (ID_Beeld LONG NOT NULL, sOmschrijving TEXT(50), "
     "CONSTRAINT SorteerBeeld PRIMARY KEY (ID_Beeld))"},
    {3, "tabel SorteerInstelling", "SELECT * FROM SorteerInstelling WHERE 1 = 0",
     "CREATE TABLE SorteerInstelling (ID_Instelling LONG NOT NULL, ID_Beeld LONG, ID_Sorteer LONG, "
     "nBoven LONG, CONSTRAINT SorteerInstelling PRIMARY KEY (ID_Instelling), "
     "CONSTRAINT SorteerBeeld FOREIGN KEY (ID_Beeld) REFERENCES SorteerBeeld (ID_Beeld), "
     "CONSTRAINT SorteerCode FOREIGN KEY (ID_Sorteer) REFERENCES SorteerCode (ID_Sorteer))"},
    {4, "kolom SorteerCode.mOpmaak", "SELECT mOpmaak FROM Sorteercode WHERE 1 = 0",
     "ALTER TABLE Sorteercode ADD COLUMN mOpmaak MEMO"},
    {5, "kolom Gebrek.bBerekend", "SELECT bBerekend FROM Gebrek WHERE 1 = 0",
     "ALTER TABLE Gebrek ADD COLUMN bBerekend BIT"},
    {6, "kolom SorteerInstelling.nPositie", "SELECT nPositie FROM SorteerInstelling WHERE 1 = 0",
     "ALTER TABLE SorteerInstelling ADD COLUMN nPositie LONG"},
};

// Runs a statement; false when the engine refuses it.
bool Run(ado::Connection& connection, const std::string& sql, const std::vector<ado::Variant>& parameters = {})
{
    try {
        connection.Execute(sql, parameters);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A probe refused for whatever reason counts as a missing object.
bool Exists(ado::Connection& connection, const SchemaObject& object) { return Run(connection, object.probe); }

long Number(ado::Connection& connection, const std::string& sql, const std::string& field, long valueOnError)
{
    const ado::Variant value = ADO::TableValue(connection, sql, field, valueOnError);
    try {
        return long(value.ToLong());
    } catch (const std::exception&) {
        return valueOnError;
    }
}

// The defect level shares its level number with the action level.
void AddDefectLevel(ado::Connection& connection)
{
    // A level of type 5 that is already there is left alone, so a second run adds no duplicate.
    if (Number(connection, "SELECT COUNT(*) AS Aantal FROM Niveau WHERE (nType = 5)", "Aantal", 0) != 0) return;
    const long level = Number(connection, "SELECT nNiveau FROM Niveau WHERE (nType = 2)", "nNiveau", 4);
    // With a highest ID of 7 the new level gets 8; the fallback 0 gives 1.
    const long key = Number(connection, "SELECT MAX(ID_Niveau) AS Maximum FROM Niveau", "Maximum", 0) + 1;
    Run(connection,
        "INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (?, ?, 5, 'Gebrek', ?)",
        {key, level, kDefectLevelAppearance});
}

void RunSteps(ado::Connection& connection, long found)
{
    // A missing object is made whatever the version row claims; the steps on
    // rows run only for the versions the plan had not reached yet.
    for (const SchemaObject& object : kObjects) {
        // A refused statement is passed over here; the Exists tests below keep the row steps off
        // an object that is still missing.
        if (!Exists(connection, object)) Run(connection, object.create);
        // A plan at version 3 without table Gebrek gets the table but no defect level; its first
        // row step is that of version 4.
        if (object.version <= found) continue;
        if (object.version == 2 && Exists(connection, object)) AddDefectLevel(connection);
        if (object.version == 4 && Exists(connection, object))
            Run(connection, "UPDATE Sorteercode SET mOpmaak = ? WHERE (mOpmaak = '') OR (mOpmaak IS NULL)",
                {kSortCodeAppearance});
    }
}

// The highest version up to which every table and column exists.
long Complete(ado::Connection& connection, long found)
{
    long reached = std::max(found, 1L);
    for (int version = 2; version <= PlanFile::kCurrentVersion; ++version) {
        // The larger of the two is taken so that the stored version is never lowered: with found 5
        // and SorteerBeeld missing, reached stands at 2 and the answer stays 5.
        for (const SchemaObject& object : kObjects)
            if (object.version == version && !Exists(connection, object)) return std::max(found, reached);
        reached = version;
    }
    return std::max(found, reached);
}

bool WriteVersion(ado::Connection& connection, long version)
{
    const std::vector<ado::Variant> key{kSettingsUser, "Database", "Versie"};
    try {
        // Delete and insert share one transaction, so a failed insert does not cost the plan its
        // old version row. Deleting first also suits a plan that has no such row yet.
        connection.BeginTrans();
        connection.Execute("DELETE FROM INI WHERE (User = ?) AND (Section = ?) AND (Entry = ?)", key);
        connection.Execute("INSERT INTO INI (User, Section, Entry, Data) VALUES (?, ?, ?, ?)",
                           {kSettingsUser, "Database", "Versie", std::to_string(version)});
        connection.CommitTrans();
        return true;
    } catch (const std::exception&) {
        // Goes through Run so that a refused rollback, as when BeginTrans itself failed, still
        // ends in false and not in an exception.
        Run(connection, "ROLLBACK");
        return false;
    }
}

std::string VersionText(ado::Connection& connection)
{
    return ADO::TableValue(connection,
                           "SELECT Data FROM INI WHERE (User = 'Tarvo4') AND (Section = 'Database') AND (Entry = 'Versie')",
                           "Data", std::string("1"))
        .ToText();
}

}  // namespace

// A text that yields no version gives 0, which is below the version of every object, so
// ConvertBegroting then takes all the steps.
int Version(ado::Connection& connection) { return model::SchemaVersion(VersionText(connection)).value_or(0); }

bool VersionDamaged(ado::Connection& connection) { return model::SchemaVersionDamaged(VersionText(connection)); }

bool ConvertBegroting(ado::Connection& connection, long& found, long& reached)
{
    found = Version(connection);
    reached = found;
    if (found >= PlanFile::kCurrentVersion) return false;
    RunSteps(connection, found);
    const long complete = Complete(connection, found);
    // reached moves only once the version row is stored. For a plan at version 3 where bBerekend
    // cannot be added, complete is 4 and so is the version written.
    if (complete > found && WriteVersion(connection, complete)) reached = complete;
    return reached > found;
}

std::string Missing(ado::Connection& connection)
{
    std::string missing;
    for (const SchemaObject& object : kObjects)
        if (!Exists(connection, object)) missing += (missing.empty() ? "" : ", ") + std::string(object.name);
    return missing;
}

}  // namespace PlanUpgrade
