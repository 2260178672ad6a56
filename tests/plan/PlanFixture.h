#pragma once
// Scratch plan files for the plan document's tests, built by SQL from the
// program's template: a small plan with rows in every table (a root, objects,
// an action with its cycle, a defect with its scores, levels, units, a photo
// with picture data, a document, sort codes, options, views, settings), then
// taken back to an older schema version by undoing the upgrade's steps:
//   below 6: no column SorteerInstelling.nPositie;
//   below 5: no column Gebrek.bBerekend;
//   below 4: no column SorteerCode.mOpmaak;
//   below 3: no tables SorteerBeeld and SorteerInstelling;
//   below 2: no table Gebrek, no defect level and no version row.
// Also: the private temp folder of the program is moved into a scratch
// folder for as long as a TempFolder lives, so that tests see only their own
// working copies.

#include "plan/PlanFile.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace testing_support {

// Points the program's temp folder into a scratch folder.
class TempFolder {
public:
    TempFolder() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toLocal8Bit()); }
    ~TempFolder()
    {
        if (previous_.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", previous_);
    }
    std::string Path() const { return dir_.path().toStdString(); }
    // Every file in the program's private temp folder, by name.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        const std::string folder = Path() + "/Tarvo4-" + std::to_string(::geteuid());
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // The marks that say who has a plan open belong beside it while it is open.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() != ".in-gebruik") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline void Run(const std::string& path, const std::string& sql, const std::vector<ado::Variant>& parameters = {})
{
    ado::Connection connection;
    connection.OpenFile(path);
    connection.Execute(sql, parameters);
}

// The first field of the query's first row as text; "<none>" without a row,
// "<null>" for Null.
inline std::string Value(const std::string& path, const std::string& sql,
                         const std::vector<ado::Variant>& parameters = {})
{
    ado::Connection connection;
    connection.OpenFile(path);
    ado::Recordset rs;
    rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText, parameters);
    if (rs.IsEOF()) return "<none>";
    const ado::Variant value = rs.Fields(0).Value();
    return value.IsNull() ? "<null>" : value.ToText();
}

inline std::string Setting(const std::string& path, const std::string& section, const std::string& entry)
{
    return Value(path, "SELECT Data FROM INI WHERE [User] = 'Tarvo4' AND Section = ? AND Entry = ?", {section, entry});
}

// Garbles the header of the first page of the table's rows, as a disk fault
// would; the schema still reads.
inline void DamagePage(const std::string& path, const std::string& table)
{
    const long page = std::stol(Value(path, "SELECT rootpage FROM sqlite_master WHERE name = ?", {table}));
    const long size = std::stol(Value(path, "PRAGMA page_size"));
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(page - 1) * size);
    file.write("\x07\xff\xff\xff\xff\xff\xff\xff", 8);
}

inline bool Has(const std::string& path, const std::string& probe)
{
    try {
        Run(path, probe);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

inline std::vector<std::string> ColumnsOf(const std::string& path, const std::string& table)
{
    ado::Connection connection;
    connection.Open(path);
    ado::Recordset rs;
    rs.Open("SELECT name FROM pragma_table_info(?)", connection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            ado::adCmdText, {table});
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(rs.Fields(0).Value().ToText());
    return names;
}

// The rows of every table that `shape` has, each row its values (in the
// columns of `shape`'s table, picture data by size) joined by "|", sorted.
using Contents = std::map<std::string, std::vector<std::string>>;

inline Contents Snapshot(const std::string& path, const std::string& shape)
{
    Contents contents;
    ado::Connection connection;
    connection.Open(path);
    for (const std::string& table : PlanFile::Tables()) {
        const std::vector<std::string> columns = ColumnsOf(shape, table);
        if (columns.empty()) continue;
        std::string list;
        for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
        ado::Recordset rs;
        rs.Open("SELECT " + list + " FROM " + table, connection);
        std::vector<std::string>& rows = contents[table];
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::string row;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const ado::Variant value = rs.Fields(i).Value();
                row += value.IsNull()                       ? "<null>"
                       : value.Type() == ado::VarType::Bytes ? "bytes:" + std::to_string(value.AsBytes().size())
                                                             : value.ToText();
                row += "|";
            }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
    }
    return contents;
}

class PlanFixture {
public:
    // A plan of `version` in a scratch folder, named `name`.
    explicit PlanFixture(int version = 6, const std::string& name = "Plan.mjp")
    {
        path_ = dir_.filePath(QString::fromStdString(name)).toStdString();
        templatePath_ = dir_.filePath("Template.mjd").toStdString();
        EXPECT_TRUE(QFile::copy(TARVO4_PROGRAM_DIR "/Template.mjd", QString::fromStdString(templatePath_)));
        QFile::setPermissions(QString::fromStdString(templatePath_), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_TRUE(QFile::copy(QString::fromStdString(templatePath_), QString::fromStdString(path_)));
        QFile::setPermissions(QString::fromStdString(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Fill();
        Downgrade(version);
    }

    const std::string& Path() const { return path_; }
    const std::string& TemplatePath() const { return templatePath_; }
    std::string Folder() const { return dir_.path().toStdString(); }
    std::string File(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

    void Run(const std::string& sql, const std::vector<ado::Variant>& parameters = {}) const
    {
        testing_support::Run(path_, sql, parameters);
    }
    std::string Value(const std::string& sql, const std::vector<ado::Variant>& parameters = {}) const
    {
        return testing_support::Value(path_, sql, parameters);
    }

    void SetVersionRow(const std::optional<std::string>& text) const
    {
        Run("DELETE FROM INI WHERE [User] = 'Tarvo4' AND Section = 'Database' AND Entry = 'Versie'");
        if (text)
            Run("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Database', 'Versie', ?)", {*text});
    }

    // Rebuilds a table with its columns in reverse order, rows kept.
    void ReverseColumns(const std::string& table) const
    {
        std::vector<std::string> columns = ColumnsOf(path_, table);
        std::reverse(columns.begin(), columns.end());
        std::string list;
        std::string declared;
        for (const std::string& column : columns) {
            list += (list.empty() ? "" : ", ") + column;
            declared += (declared.empty() ? "" : ", ") + column + " " +
                        Value("SELECT type FROM pragma_table_info(?) WHERE name = ?", {table, column});
        }
        Run("CREATE TABLE Omgekeerd (" + declared + ")");
        Run("INSERT INTO Omgekeerd SELECT " + list + " FROM " + table);
        Run("DROP TABLE " + table);
        Run("ALTER TABLE Omgekeerd RENAME TO " + table);
    }

private:
    void Fill() const
    {
        const char* statements[] = {
            "INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Database', 'Versie', '6')",
            "INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Eigenschappen', 'Project', "
            "'Renovatie ''t Hofje')",
            "INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'StartJaar', '2024')",
            "INSERT INTO OLE (ID_OLE, sOmschrijving) VALUES (1, 'logo')",
            "INSERT INTO Element (ID_Element, nType, dAantal) VALUES (1, -1, 1)",
            "INSERT INTO Element VALUES (10, 1, 'A', 'Woning', 'st', 2, 0, 700, NULL, 'notitie', 'bestek')",
            "INSERT INTO Element VALUES (11, 1, 'A.1', 'Dak', 'm2', 50, 0, 700, 1, NULL, NULL)",
            "INSERT INTO Element VALUES (12, 2, 'SCH', 'Schilderwerk', 'm2', 50, 14, 700, 0, NULL, NULL)",
            "INSERT INTO Element VALUES (13, 5, 'G1', 'Scheur', NULL, 1, 0, 0, 0, NULL, NULL)",
            "INSERT INTO Koppel VALUES (1, -1, 10, 1, 0, 1, 0, 'N', NULL)",
            "INSERT INTO Koppel VALUES (10, 1, 11, 1, 1, 25, 0, 'N', '')",
            "INSERT INTO Koppel VALUES (11, 1, 12, 2, 2, 1, 0, 'V', NULL)",
            "INSERT INTO Koppel VALUES (11, 1, 13, 5, 2, 1, 0, 'N', NULL)",
            "INSERT INTO Niveau VALUES (20, 1, 1, 'Complex', NULL)",
            "INSERT INTO Niveau VALUES (21, 2, 1, 'Element', NULL)",
            "INSERT INTO Niveau VALUES (22, 3, 2, 'Activiteit', NULL)",
            "INSERT INTO Niveau VALUES (23, 3, 5, 'Gebrek', NULL)",
            "INSERT INTO Kostensoort VALUES (1, 'ON', 'Onderhoud')",
            "INSERT INTO Cyclus VALUES (30, 12, 6, 0, 2025, 0, '2031', NULL, '2027', NULL)",
            "INSERT INTO Jaar VALUES (31, 30, 2025, 50, 700)",
            "INSERT INTO Eenheid VALUES (32, 'm2')",
            "INSERT INTO Eenheid VALUES (33, 'st')",
            "INSERT INTO Foto VALUES (34, 11, 'F1', 'Dak noord', '/foto''s/dak.jpg', 1, X'FFD8FFE000104A464946')",
            "INSERT INTO Document VALUES (35, 11, 'D1', 'Rapport', '/docs/rapport.pdf')",
            "INSERT INTO Gebrek VALUES (36, 13, 1, 2, 3, 2, 4, 3, 0, 1)",
            "INSERT INTO SorteerCode VALUES (40, 'NLSFB', 1, 2, 1, 1, '[CFR=0]')",
            "INSERT INTO SorteerCode VALUES (41, 'Leeg', 1, 2, 1, 2, NULL)",
            "INSERT INTO SorteerCode VALUES (42, 'Uit', 2, 3, 0, 3, NULL)",
            "INSERT INTO SorteerOptie VALUES (43, 40, '21', 'Buitenwanden')",
            "INSERT INTO SorteerOptie VALUES (44, 40, '27', 'Daken')",
            "INSERT INTO SorteerKoppel VALUES (45, 11, 40, 44)",
            "INSERT INTO SorteerBeeld VALUES (46, 'Per NL-SfB')",
            "INSERT INTO SorteerInstelling VALUES (47, 46, 40, 2, 1)",
        };
        for (const char* sql : statements) Run(sql);
    }

    void Downgrade(int version) const
    {
        if (version < 6) Run("ALTER TABLE SorteerInstelling DROP COLUMN nPositie");
        if (version < 5) Run("ALTER TABLE Gebrek DROP COLUMN bBerekend");
        if (version < 4) Run("ALTER TABLE SorteerCode DROP COLUMN mOpmaak");
        if (version < 3) Run("DROP TABLE SorteerInstelling");
        if (version < 3) Run("DROP TABLE SorteerBeeld");
        if (version < 2) Run("DROP TABLE Gebrek");
        if (version < 2) Run("DELETE FROM Niveau WHERE nType = 5");
        if (version < 2) SetVersionRow(std::nullopt);
        else if (version < 6) SetVersionRow(std::to_string(version));
    }

    QTemporaryDir dir_;
    std::string path_;
    std::string templatePath_;
};

}  // namespace testing_support
