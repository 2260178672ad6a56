#pragma once
// A scratch copy of the sample library of the program folder, taken back to
// an older schema version by undoing the upgrade's steps:
//   below 5: no column Gebrek.bBerekend;
//   below 4: no column SorteerCode.mOpmaak;
//   below 2: no table Gebrek, and no version row.
// Versions 2 to 4 hold one defect, so that its rows can be followed through
// the upgrade. Version 5 is the sample library as the build made it.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class LibraryFixture {
public:
    explicit LibraryFixture(int version = 5, const std::string& name = "Basis.mjb")
    {
        path_ = dir_.filePath(QString::fromStdString(name)).toStdString();
        const QString target = QString::fromStdString(path_);
        EXPECT_TRUE(QFile::copy(TARVO4_PROGRAM_DIR "/Biblio/Basis.mjb", target));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (version >= 2 && version < 5)
            Run("INSERT INTO Gebrek (ID_Gebrek, ID_Element, nPositie, nConditie, bVerholpen) "
                "VALUES (1, (SELECT MIN(ID_Element) FROM Element WHERE nType = 2), 1, 3, 0)");
        if (version < 5) Run("ALTER TABLE Gebrek DROP COLUMN bBerekend");
        if (version < 4) Run("ALTER TABLE SorteerCode DROP COLUMN mOpmaak");
        if (version < 2) Run("DROP TABLE Gebrek");
        if (version < 2) SetVersionRow(std::nullopt);
        else if (version < 5) SetVersionRow(std::to_string(version));
    }

    const std::string& Path() const { return path_; }
    std::string Folder() const { return dir_.path().toStdString(); }

    // Runs statements on the file through a connection of its own.
    void Run(const std::string& sql, const std::vector<ado::Variant>& parameters = {})
    {
        ado::Connection connection;
        connection.Open(path_);
        connection.Execute(sql, parameters);
    }

    // The version row's text; none removes the row.
    void SetVersionRow(const std::optional<std::string>& text)
    {
        Run("DELETE FROM INI WHERE [User] = 'Tarvo4' AND Section = 'Database' AND Entry = 'Versie'");
        if (text)
            Run("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Database', 'Versie', ?)",
                {*text});
    }

    // The first field of the query's first row as text; "<none>" without a
    // row, "<null>" for Null.
    std::string Value(const std::string& sql, const std::vector<ado::Variant>& parameters = {}) const
    {
        ado::Connection connection;
        connection.Open(path_);
        ado::Recordset rs;
        rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText, parameters);
        return rs.IsEOF() ? "<none>" : Text(rs.Fields(0).Value());
    }

    std::string Setting(const std::string& section, const std::string& entry) const
    {
        return Value("SELECT Data FROM INI WHERE [User] = 'Tarvo4' AND Section = ? AND Entry = ?",
                     {section, entry});
    }

    // Every row of the query, each as its fields' texts joined by "|".
    std::vector<std::string> Rows(const std::string& sql) const
    {
        ado::Connection connection;
        connection.Open(path_);
        ado::Recordset rs;
        rs.Open(sql, connection);
        std::vector<std::string> rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::string row;
            for (int i = 0; i < rs.FieldCount(); ++i) row += Text(rs.Fields(i).Value()) + "|";
            rows.push_back(row);
        }
        return rows;
    }

    bool Has(const std::string& probe) const
    {
        try {
            ado::Connection connection;
            connection.Open(path_);
            connection.Execute(probe);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    static std::string Text(const ado::Variant& value) { return value.IsNull() ? "<null>" : value.ToText(); }

    QTemporaryDir dir_;
    std::string path_;
};

}  // namespace testing_support
