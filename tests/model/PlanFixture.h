/*
 * Gives each test a plan file of its own: the constructor copies the template into a temporary
 * directory, and the row helpers all insert through Run. Rows go in first; OpenTables then opens
 * the six recordsets that the table services hand out, and CloseTables drops them so that those
 * services return null. A test can thus build the same tree from the open tables and again from
 * the database, changing the public view and year settings between reads.
 */
#pragma once
// A real plan database made from the program's template, filled row by row,
// with the plan-document services the element tree reads.

#include "frame/clsDataBase.h"
#include "model/PlanSource.h"
#include "platform/ado/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class PlanFixture : public PlanSource {
public:
    PlanFixture()
    {
        path_ = dir_.filePath("plan.mjp").toStdString();
        QFile::copy(TARVO4_PROGRAM_DIR "/Template.mjd", QString::fromStdString(path_));
        // QFile::copy also copies the permissions, so a read-only template would give a plan that
        // no row can be written to.
        QFile(QString::fromStdString(path_)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db_.SetConnectionString(path_);
    }

    clsDataBase& DataBase() override { return db_; }
    long ViewMode() const override { return viewMode; }
    int StartJaar() const override { return startJaar; }
    int EindJaar() const override { return eindJaar; }
    ado::Recordset* OpenElements() override { return openElements.get(); }
    ado::Recordset* OpenLinks() override { return openLinks.get(); }
    ado::Recordset* OpenCycles() override { return openCycles.get(); }
    ado::Recordset* OpenSortCodes() override { return openSortCodes.get(); }
    ado::Recordset* OpenSortOptions() override { return openSortOptions.get(); }
    ado::Recordset* OpenSortLinks() override { return openSortLinks.get(); }

    // The tables of elements and links held open as the plan document holds
    // them (after the rows are in).
    void OpenTables()
    {
        // Besides the rows of type -1 this drops those whose nType is NULL, because NULL <> -1 is
        // not true in SQL. A link to either sort of element finds no match in this recordset.
        openElements = db_.Recordset("SELECT * FROM Element WHERE (nType <> -1)", ado::adOpenDynamic,
                                     ado::adLockOptimistic);
        openLinks = db_.Recordset("SELECT * FROM Koppel", ado::adOpenDynamic, ado::adLockOptimistic);
        for (auto [table, name] : {std::pair{&openCycles, "Cyclus"}, std::pair{&openSortCodes, "SorteerCode"},
                                   std::pair{&openSortOptions, "SorteerOptie"},
                                   std::pair{&openSortLinks, "SorteerKoppel"}})
            *table = db_.Recordset(std::string("SELECT * FROM ") + name, ado::adOpenDynamic, ado::adLockOptimistic);
    }
    // The tree then reads the database only.
    void CloseTables()
    {
        for (ado::RecordsetPtr* table :
             {&openElements, &openLinks, &openCycles, &openSortCodes, &openSortOptions, &openSortLinks})
            table->reset();
    }

    // An element linked under its parent on link level `level` (0 for tops).
    void Element(long id, long kind, const std::string& code, long parentId, long parentKind,
                 long level, double kosten = 0)
    {
        Run("INSERT INTO Element (ID_Element, nType, sCode, dKosten) VALUES (?, ?, ?, ?)",
            {Long(id), Long(kind), ado::Variant(code), ado::Variant(kosten)});
        // The kind is written twice, as nType above and as nChildType here, so that both rows
        // agree. Element(10, 1, "Gebouw", 1, -1, 0) links element 10 on level 0 under parent 1 of
        // type -1.
        Link(id, kind, parentId, parentKind, level);
    }
    void Link(long id, long kind, long parentId, long parentKind, long level)
    {
        Run("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau, "
            "dHoeveelheid, sType) VALUES (?, ?, ?, ?, ?, 1, 'N')",
            {Long(parentId), Long(parentKind), Long(id), Long(kind), Long(level)});
    }
    // The element's ID serves as the cycle's ID too, so a second cycle of one element needs an ID
    // of its own and goes in through Run. Cycle(501, 2, 0, 2020) writes ID_Cyclus 501, nEindjaar 0
    // and, as aantallen is empty, NULL in mAantallen.
    void Cycle(long elementId, long n, long type, long start, long end = 0,
               const std::string& aantallen = "")
    {
        Run("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar, "
            "mAantallen) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {Long(elementId), Long(elementId), Long(n), Long(type), Long(start), Long(end),
             aantallen.empty() ? ado::Variant::Null() : ado::Variant(aantallen)});
    }
    void Level(long nNiveau, long kind, const std::string& name)
    {
        Run("INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving) VALUES (?, ?, ?, ?)",
            {Long(nNiveau), Long(nNiveau), Long(kind), ado::Variant(name)});
    }
    void SortCode(long id, const std::string& code, long nNiveau)
    {
        Run("INSERT INTO SorteerCode (ID_Sorteer, sSorteerCode, nNiveau) VALUES (?, ?, ?)",
            {Long(id), ado::Variant(code), Long(nNiveau)});
    }
    void Option(long id, long sortCode, const std::string& text)
    {
        Run("INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie) VALUES (?, ?, ?)",
            {Long(id), Long(sortCode), ado::Variant(text)});
    }
    void Carries(long elementId, long sortCode, long option)
    {
        // The count goes up before use, so these rows are numbered from 1; a row inserted by hand
        // must take an ID outside that run.
        Run("INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) "
            "VALUES (?, ?, ?, ?)",
            {Long(++koppelId_), Long(elementId), Long(sortCode), Long(option)});
    }
    void View(long id, const std::string& name)
    {
        Run("INSERT INTO SorteerBeeld (ID_Beeld, sOmschrijving) VALUES (?, ?)", {Long(id), ado::Variant(name)});
    }
    void ViewPlaces(long view, long sortCode, long above, long position)
    {
        Run("INSERT INTO SorteerInstelling (ID_Instelling, ID_Beeld, ID_Sorteer, nBoven, nPositie) "
            "VALUES (?, ?, ?, ?, ?)",
            {Long(++instellingId_), Long(view), Long(sortCode), Long(above), Long(position)});
    }

    // The parameters fill the question marks in order. BEGIN and COMMIT can be passed as well, to
    // make one transaction of many inserts.
    void Run(const std::string& sql, const std::vector<ado::Variant>& parameters = {})
    {
        db_.Connection()->Execute(sql, parameters);
    }

    long viewMode = -2;
    int startJaar = 2020;
    int eindJaar = 2030;
    ado::RecordsetPtr openElements;
    ado::RecordsetPtr openLinks;
    ado::RecordsetPtr openCycles;
    ado::RecordsetPtr openSortCodes;
    ado::RecordsetPtr openSortOptions;
    ado::RecordsetPtr openSortLinks;

private:
    // The width of long differs between platforms; the cast hands Variant a 64-bit integer on each
    // of them.
    static ado::Variant Long(long value) { return ado::Variant(std::int64_t(value)); }

    // Members are destroyed in reverse order, so db_ goes before the directory that holds its file
    // is removed.
    QTemporaryDir dir_;
    std::string path_;
    clsDataBase db_;
    long koppelId_ = 0;
    long instellingId_ = 0;
};

}  // namespace testing_support
